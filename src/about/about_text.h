#pragma once

#include <QString>
#include <QStringList>

// The explanation shown in the About window, one entry per line. The density
// lines are built from the material table so the two cannot disagree.
QStringList AboutLines();

// The same lines as the memo holds them.
QString AboutText();
