#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tramonel::app {

class Screens;

// The login: the program's main window. Closing it ends the program.
class Tf_Login : public QWidget {
    Q_OBJECT
public:
    explicit Tf_Login(Screens& screens, QWidget* parent = nullptr);

    // Ready for this user to type the password: the name filled, the password empty.
    void prepareFor(const QString& user);

public slots:
    void cxButton1Click();
    void cxTextEdit1KeyUp(int key);
    void cxTextEdit2KeyUp(int key);

signals:
    // The user closed the login window.
    void closed();
    // A user logged in and the main menu is shown.
    void loggedIn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void login();

    Screens& screens_;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* cxTextEdit1 = nullptr; // user name
    QLineEdit* cxTextEdit2 = nullptr; // password
    QPushButton* cxButton1 = nullptr;
};

} // namespace tramonel::app
