#include "about_window.h"

TfmAbout *fmAbout = nullptr;

TfmAbout::TfmAbout(QWidget *parent)
    : QDialog(parent)
{
}
