"""The program's pictures, drawn in code; tools/draw_assets.py writes them.

writers      file formats: BMP (8-bit palette, 32-bit with alpha), PNG, ICO, SVG
canvas       palette-indexed line art in 1x pixel units, redrawn at 2x
fonts        the hand-made bitmap letters of the scheme
vector       shapes that are both sampled per pixel and written as SVG
scheme       the three pipe cross-sections with their dimensions
copy_button  the "copy to clipboard" toolbar picture
icon         the application icon, one list of shapes for every size
"""
