#pragma once

#include <QDate>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace truba::about {
class TfmAbout;
}
namespace truba::engine {
enum class InputField;
}
namespace truba::ui {
enum class Control;
struct TypeLayout;
struct StaleResults;
}  // namespace truba::ui

namespace truba::main_window {

using about::TfmAbout;
using engine::InputField;

class DropDownList;
class LedBar;
class SchemePicture;

// The calculator's only working window. Its state is the state of its controls:
// the selected rows of the two lists and the texts of the fields.
class TfmMain : public QWidget {
    Q_OBJECT

public:
    // What the window takes from the system; tests pass their own.
    struct Environment {
        std::function<QDate()> today;
        std::function<QString()> decimalSymbol;
        // Whether the desktop lets a window keep itself above the others
        // (a Wayland session gives no such request).
        bool canKeepOnTop = true;
    };
    static Environment SystemEnvironment();

    explicit TfmMain(Environment environment = SystemEnvironment(), QWidget *parent = nullptr);

    // Controls, in creation order. Names carry the control's kind: lb label,
    // ed line edit, cb combo box, bt push button, im picture, sh shape.
    QLabel *lbPlease;            // "input data" heading, underlined
    QLabel *lbMetall;            // caption of the material list
    QLabel *lbA;                 // caption of the first size; changes with the type
    QLabel *lbSt;                // caption of the wall field
    QLabel *lbL;                 // caption of the length field
    QLineEdit *edA;              // first size: diameter, side A or side, mm
    QLineEdit *edSt;             // wall thickness, mm
    QLineEdit *edL;              // optional length, m
    DropDownList *cbMetall;      // the materials, a row of kMaterials each
    QPushButton *btCalc;         // Calculate; the window's default button
    QLabel *lbMass;              // caption of the total mass
    QLineEdit *edMass;           // result: total mass of the length, kg (read-only)
    QLabel *lbPogMass;           // caption of the mass per metre
    QLineEdit *edPogMass;        // result: mass of one metre, kg (read-only)
    QLabel *lbResults;           // "results" heading, underlined
    QPushButton *btAbout;        // "?": opens the About window
    QPushButton *btAlwaysOnTop;  // "|": keeps the window above all others, or stops
    QLineEdit *edB;              // side B of a rectangular pipe, mm; shown for that type only
    QLabel *lbB;                 // caption of side B
    DropDownList *cbTip;         // pipe type: round, rectangular, square; its text is editable
    QLabel *lbTip;               // caption of the type list
    SchemePicture *imScheme;     // drawing of the types; a click selects one
    QLabel *lbScheme;            // "drawing" heading, underlined
    LedBar *shLed;               // indicator bar under the drawing of the current type
    QLabel *lbF13;               // the Friday-the-13th notice, shown instead of the inputs
    QPushButton *btCopyMP;       // copies the mass per metre
    QPushButton *btCopyMR;       // copies the total mass

    // Event handlers, named after their control and event.
    void FormCreate();
    void btCalcClick();
    void cbMetallChange();
    void edAChange();
    void edBChange();
    void edStChange();
    void edLChange();
    // The one handler behind the four above: an edit of a typed field.
    void TypedFieldChange(InputField field);
    void btAboutClick();
    void btAlwaysOnTopClick();
    void cbTipChange();
    void imSchemeMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void btCopyMPClick();
    void btCopyMRClick();

    bool IsLocked() const { return locked_; }

    // The About window, built on first use.
    TfmAbout *AboutWindow();
    bool AboutWindowBuilt() const { return about_ != nullptr; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateControls();  // every control with its place, size, texts and settings
    void ConnectHandlers();
    bool IsFriday13() const;
    void ApplyLockout();
    void DisableAlwaysOnTop();
    void ApplyTypeLayout(const ui::TypeLayout &layout);
    void EmptyFieldsAndFocus();
    void ClearResults(ui::StaleResults stale);
    void CopyField(QLineEdit *field);
    void ShowErrorBox(const QString &caption, const QString &text);
    void FocusInputField(InputField field);
    QLineEdit *EditOf(InputField field) const;  // nullptr for the lists
    QWidget *ControlWidget(ui::Control control) const;
    void ApplyControlTexts();

    Environment environment_;
    QString decimalSymbol_;
    bool locked_ = false;
    TfmAbout *about_ = nullptr;
};

}  // namespace truba::main_window
