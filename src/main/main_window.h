#pragma once

#include <QDate>
#include <QWidget>

#include <functional>

class DropDownList;
class QLabel;
class QLineEdit;
class QPushButton;
class LedBar;
class SchemePicture;
class TfmAbout;
struct TypeLayout;
struct StaleResults;
enum class InputField;

// The calculator's only working window. Its state is the state of its controls:
// the selected rows of the two lists and the texts of the fields.
class TfmMain : public QWidget
{
    Q_OBJECT

public:
    // What the window takes from the system; tests pass their own.
    struct Environment {
        std::function<QDate()> today;
        std::function<QString()> decimalSymbol;
    };
    static Environment SystemEnvironment();

    explicit TfmMain(Environment environment = SystemEnvironment(), QWidget *parent = nullptr);

    // Controls, in the order of the stored form.
    QLabel *lbPlease;
    QLabel *lbMetall;
    QLabel *lbA;
    QLabel *lbSt;
    QLabel *lbL;
    QLineEdit *edA;
    QLineEdit *edSt;
    QLineEdit *edL;
    DropDownList *cbMetall;
    QPushButton *btCalc;
    QLabel *lbMass;
    QLineEdit *edMass;
    QLabel *lbPogMass;
    QLineEdit *edPogMass;
    QLabel *lbResults;
    QPushButton *btAbout;
    QPushButton *btAlwaysOnTop;
    QLineEdit *edB;
    QLabel *lbB;
    DropDownList *cbTip;
    QLabel *lbTip;
    SchemePicture *imScheme;
    QLabel *lbScheme;
    LedBar *shLed;
    QLabel *lbF13;
    QPushButton *btCopyMP;
    QPushButton *btCopyMR;

    // Event handlers.
    void FormCreate();
    void btCalcClick();
    void cbMetallChange();
    void edAChange();
    void edBChange();
    void edStChange();
    void edLChange();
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
    void CreateControls();  // the stored form: every control with its settings
    void ConnectHandlers();
    bool IsFriday13() const;
    void ApplyLockout();
    void ApplyTypeLayout(const TypeLayout &layout);
    void EmptyFieldsAndFocus();
    void ClearResults(StaleResults stale);
    void CopyField(QLineEdit *field);
    void ShowErrorBox(const QString &caption, const QString &text);
    void FocusInputField(InputField field);

    Environment environment_;
    QString decimalSymbol_;
    bool locked_ = false;
    TfmAbout *about_ = nullptr;
};
