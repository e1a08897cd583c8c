#pragma once

#include "app/Login.h"
#include "app/Principal.h"
#include "app/Screens.h"
#include "app/Users.h"
#include "data/BackgroundJob.h"
#include "support/Child.h"
#include "support/TestDatabase.h"
#include "ui/Messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace tramonel::test {

// A whole application on a database of its own, with messages recorded.
struct App {
    test::TestDatabase t;
    ui::Messages::Recorder messages;
    std::unique_ptr<app::Screens> screens;

    App()
    {
        addUser(1, "ANA", app::hashPassword("S3NHA"));
        screens = std::make_unique<app::Screens>(t.db());
        screens->f_Login()->show();
    }

    void addUser(int codigo, const QString& user, const QString& senha)
    {
        t.db().exec("INSERT INTO usuario (codigo, nome, senha, usuario) VALUES (:codigo, :nome, :senha, :usuario)",
            { { ":codigo", codigo }, { ":nome", user }, { ":senha", senha }, { ":usuario", user } });
    }

    app::Tf_Login* login() const { return screens->f_Login(); }
    app::Tf_Principal* menu() const { return screens->f_Principal(); }

    void type(const QString& user, const QString& password) const
    {
        child<QLineEdit>(login(), "cxTextEdit1")->clear();
        child<QLineEdit>(login(), "cxTextEdit2")->clear();
        QTest::keyClicks(child<QLineEdit>(login(), "cxTextEdit1"), user);
        QTest::keyClicks(child<QLineEdit>(login(), "cxTextEdit2"), password);
    }

    void logIn(const QString& user, const QString& password) const
    {
        type(user, password);
        QTest::mouseClick(child<QPushButton>(login(), "cxButton1"), Qt::LeftButton);
        // What falls due is read on a thread once the user is in; its notice, if any, is
        // shown before the test goes on, as a person sees it before reaching the menu.
        if (const auto* due = screens->findChild<data::BackgroundJob*>("avisoVencimentos"))
            QTRY_VERIFY_WITH_TIMEOUT(!due->isRunning(), 30000);
    }
};

} // namespace tramonel::test
