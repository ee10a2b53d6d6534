#pragma once

#include <QDialog>

// The window that explains the calculation.
class TfmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfmAbout(QWidget *parent = nullptr);
};

extern TfmAbout *fmAbout;
