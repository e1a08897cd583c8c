#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

namespace tramonel::ui {

// Keeps a registration window (a dialog or a plain window) from losing typed work. It
// remembers what the window's input fields hold at markClean(); when the user presses Esc
// or closes the window and something differs, it asks "Existem alterações não salvas.
// Deseja sair sem salvar?" (Sim/Não, Não by default, S and N as keys). Não keeps the window
// open with its text; Sim, or no changes at all, lets it close at once (Esc closes a plain
// window as it closes a dialog). Closing from code (after a save, say) is never questioned.
//
//   auto* unsaved = new UnsavedChanges(this); // owned by the window
//   ...fill the fields for the record...
//   unsaved->markClean();
//   ...after saving: unsaved->markClean(); accept();
//   A "Cancelar" button: if (unsaved->confirmLeave()) reject();
class UnsavedChanges : public QObject {
    Q_OBJECT

public:
    explicit UnsavedChanges(QWidget* window);

    static QString question();

    // What the fields hold now counts as saved.
    void markClean();
    bool hasChanges() const;
    // A field whose contents are not data (a search filter), with what it contains.
    void ignore(QWidget* field);
    // True when the window may close: nothing changed, or the user answered Sim.
    bool confirmLeave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Snapshot {
        QPointer<QWidget> field;
        QVariant value;
    };
    QList<QWidget*> fields() const;
    bool ignored(const QWidget* w) const;

    QWidget* window_;
    QList<Snapshot> clean_;
    QList<QPointer<QWidget>> ignored_;
};

} // namespace tramonel::ui
