#pragma once

#include <QList>
#include <QString>

#include <deque>

class QWidget;

namespace tramonel::ui {

enum class Icon { Information, Warning, Critical, Question };
// YesNoDefaultNo: Sim/Não with Não as the default, for questions where Enter must not
// throw work away.
enum class Buttons { Ok, OkCancel, YesNo, YesNoDefaultNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRecord {
    QString caption;
    QString text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    Answer answer = Answer::Ok;
    // S and N answer it, no Alt needed.
    bool letterKeys = false;
};

// Every message box and question of the program goes through here.
class Messages {
public:
    static Answer show(const QString& caption, const QString& text, Icon icon, Buttons buttons = Buttons::Ok,
        QWidget* parent = nullptr);

    // "Atenção !" with a warning icon: validation messages.
    static void warning(const QString& text, QWidget* parent = nullptr);
    // "Atenção !" with an information icon.
    static void attention(const QString& text, QWidget* parent = nullptr);
    // "Confirmação" with an information icon: success messages.
    static void confirmation(const QString& text, QWidget* parent = nullptr);
    // The error box for anything that escaped a handler.
    static void error(const QString& text, QWidget* parent = nullptr);
    // OK/Cancel question; true for OK.
    static bool askOkCancel(const QString& caption, const QString& text, QWidget* parent = nullptr);
    // Yes/No question; true for Yes.
    static bool askYesNo(const QString& caption, const QString& text, QWidget* parent = nullptr);
    // Yes/No question with No as the default button; true for Yes.
    static bool askYesNoDefaultNo(const QString& caption, const QString& text, QWidget* parent = nullptr);
    // The same, answered by the letter S or N as well: for questions typed through fast,
    // such as leaving a form with unsaved changes.
    static bool askYesNoByLetter(const QString& caption, const QString& text, QWidget* parent = nullptr);

    // Tests: while a Recorder lives, boxes are logged instead of shown, and questions
    // take the scripted answers in order (OK/Yes when the script is empty).
    class Recorder {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;

        void answerNext(Answer a) { script_.push_back(a); }
        const QList<MessageRecord>& records() const { return records_; }
        QStringList texts() const;
        void clear() { records_.clear(); }

    private:
        friend class Messages;
        QList<MessageRecord> records_;
        std::deque<Answer> script_;
        Recorder* previous_ = nullptr;
    };

private:
    static Answer ask(MessageRecord m, QWidget* parent);
};

} // namespace tramonel::ui
