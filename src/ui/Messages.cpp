/*
 * Shows message boxes and questions in Portuguese. Every public call ends in ask, which calls
 * ownBoxOpening and then either runs a real QMessageBox through runBox or, while a Recorder lives,
 * logs the message and returns a scripted answer. Recorders stack: each one saves the one active
 * before it and gives it back when destroyed, so they must end in the reverse order of their
 * creation. fitToButtons turns any scripted answer into one that the box's buttons could give.
 */
#include "ui/Messages.h"

#include "ui/Activation.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tramonel::ui {

namespace {

// The innermost living Recorder, or null outside tests; only Recorder's constructor and destructor
// change it.
Messages::Recorder* activeRecorder = nullptr;

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A scripted answer is read as "the affirmative one" or "the negative one" of
// whatever buttons the box has, so a test can say Yes to an OK/Cancel box.
Answer fitToButtons(Answer wanted, Buttons buttons)
{
    // For example, answerNext(Answer::No) on an OK/Cancel box gives Cancel, and
    // answerNext(Answer::Ok) on a Yes/No box gives Yes.
    const bool affirmative = wanted == Answer::Ok || wanted == Answer::Yes;
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return affirmative ? Answer::Ok : Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
        return affirmative ? Answer::Yes : Answer::No;
    case Buttons::YesNoCancel:
        // On Sim/Não/Cancelar, only Cancel stays Cancel; No, and any negative answer besides
        // Cancel, becomes No.
        return affirmative ? Answer::Yes : (wanted == Answer::Cancel ? Answer::Cancel : Answer::No);
    }
    return Answer::Ok;
}

Answer runBox(const MessageRecord& m, QWidget* parent)
{
    // Without a parent the box is parented to the active window, as ask also assumes when it
    // passes that window to ownBoxOpening.
    if (!parent)
        parent = QApplication::activeWindow();
    // NoButton leaves only the Portuguese buttons added below.
    QMessageBox box(boxIcon(m.icon), m.caption, m.text, QMessageBox::NoButton, parent);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (m.buttons) {
    case Buttons::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        break;
    case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(cancel);
        break;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
        // A message box takes a button's mnemonic letter without Alt.
        yes = box.addButton(m.letterKeys ? QStringLiteral("&Sim") : QStringLiteral("Sim"), QMessageBox::YesRole);
        no = box.addButton(m.letterKeys ? QStringLiteral("&Não") : QStringLiteral("Não"), QMessageBox::NoRole);
        // With Não as the default, Enter answers no on YesNoDefaultNo boxes.
        box.setDefaultButton(m.buttons == Buttons::YesNo ? yes : no);
        box.setEscapeButton(no);
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(cancel);
        break;
    }
    box.exec();
    // Esc clicks the escape button set above, so closing a Yes/No box with Esc reads as No.
    const auto* clicked = box.clickedButton();
    if (m.buttons == Buttons::OkCancel)
        return clicked == ok ? Answer::Ok : Answer::Cancel;
    if (m.buttons == Buttons::YesNo || m.buttons == Buttons::YesNoDefaultNo)
        return clicked == yes ? Answer::Yes : Answer::No;
    if (m.buttons == Buttons::YesNoCancel)
        return clicked == yes ? Answer::Yes : (clicked == no ? Answer::No : Answer::Cancel);
    // An OK-only box always answers Ok, however it was closed.
    return Answer::Ok;
}

} // namespace

Answer Messages::show(const QString& caption, const QString& text, Icon icon, Buttons buttons, QWidget* parent)
{
    // The Ok in the record is only a placeholder: the recording path overwrites it, and the real
    // path returns runBox's answer instead.
    return ask({ caption, text, icon, buttons, Answer::Ok }, parent);
}

Answer Messages::ask(MessageRecord m, QWidget* parent)
{
    // This runs before both paths, so a recorded box makes the same ownBoxOpening call as a shown
    // one.
    ownBoxOpening(parent ? parent : QApplication::activeWindow());
    if (!activeRecorder)
        return runBox(m, parent);
    // Only questions consume the script; a plain box is always closed with OK.
    Answer wanted = Answer::Ok;
    auto& script = activeRecorder->script_;
    // An OK-only box leaves the script alone. With an empty script, wanted stays Ok, which
    // fitToButtons turns into Ok or Yes.
    if (m.buttons != Buttons::Ok && !script.empty()) {
        wanted = script.front();
        script.pop_front();
    }
    m.answer = fitToButtons(wanted, m.buttons);
    // The log keeps the answer that was given, so a test can check what each question received.
    activeRecorder->records_.append(m);
    return m.answer;
}

void Messages::warning(const QString& text, QWidget* parent)
{
    show(QStringLiteral("Atenção !"), text, Icon::Warning, Buttons::Ok, parent);
}

void Messages::attention(const QString& text, QWidget* parent)
{
    show(QStringLiteral("Atenção !"), text, Icon::Information, Buttons::Ok, parent);
}

void Messages::confirmation(const QString& text, QWidget* parent)
{
    show(QStringLiteral("Confirmação"), text, Icon::Information, Buttons::Ok, parent);
}

void Messages::error(const QString& text, QWidget* parent)
{
    show(QStringLiteral("Erro"), text, Icon::Critical, Buttons::Ok, parent);
}

bool Messages::askOkCancel(const QString& caption, const QString& text, QWidget* parent)
{
    return show(caption, text, Icon::Question, Buttons::OkCancel, parent) == Answer::Ok;
}

bool Messages::askYesNo(const QString& caption, const QString& text, QWidget* parent)
{
    return show(caption, text, Icon::Question, Buttons::YesNo, parent) == Answer::Yes;
}

bool Messages::askYesNoDefaultNo(const QString& caption, const QString& text, QWidget* parent)
{
    return show(caption, text, Icon::Question, Buttons::YesNoDefaultNo, parent) == Answer::Yes;
}

bool Messages::askYesNoByLetter(const QString& caption, const QString& text, QWidget* parent)
{
    MessageRecord m { caption, text, Icon::Question, Buttons::YesNoDefaultNo, Answer::Ok };
    // Only this call sets letterKeys, so only these boxes get the &Sim and &Não mnemonics.
    m.letterKeys = true;
    return ask(m, parent) == Answer::Yes;
}

Messages::Recorder::Recorder()
    : previous_(activeRecorder)
{
    // The new recorder takes over until it is destroyed, and the one before it waits in previous_.
    activeRecorder = this;
}

Messages::Recorder::~Recorder()
{
    // The recorder that was active before comes back; destroying recorders out of order would
    // leave a destroyed one active.
    activeRecorder = previous_;
}

QStringList Messages::Recorder::texts() const
{
    // The texts come out in the order the boxes were asked, and clear() empties them.
    QStringList out;
    for (const auto& r : records_)
        out.append(r.text);
    return out;
}

} // namespace tramonel::ui
