#pragma once

#include "data/Database.h"
#include "upkeep/DocumentStore.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTemporaryDir;

namespace tramonel::data {
class QueryModel;
}
namespace tramonel::ui {
class DateEdit;
class NumberEdit;
class UnsavedChanges;
class UpperComboBox;
class UpperLineEdit;
} // namespace tramonel::ui

namespace tramonel::upkeep {

// A vehicle's documents (licensing, tax, insurance, permits) with their dates, amount and
// scanned copy: the vehicle is found by its plate, its documents listed below the form.
class Tf_CDocumentacao : public QWidget {
    Q_OBJECT
public:
    explicit Tf_CDocumentacao(const data::Database& db, QWidget* parent = nullptr);
    ~Tf_CDocumentacao() override;

    // Openers: they fill the screen; the caller shows it.
    // An empty form; with a plate, that vehicle's documents listed.
    void openNew(const QString& placa = {});
    // False when there is no such document.
    bool openEdit(qint64 iddocumento);

    // Opens a file written for the system's viewer; false when nothing could open it.
    using FileOpener = std::function<bool(const QString& path)>;
    // Tests: replaces the viewer launcher; returns the one it replaced.
    static FileOpener setFileOpener(FileOpener opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A document was written under this number.
    void saved(qint64 iddocumento);

private:
    void buildForm();
    void buildGrid();
    void clearDocument();
    void newDocument();
    void selectRow(qint64 iddocumento);
    void showDocument(qint64 iddocumento, const VehicleDocument& d);
    void showFile();
    void listDocuments();
    bool findVehicle();
    std::optional<VehicleDocument> readForm();
    bool leaveTypedWork();

    // Handlers.
    void edtPlacaEnter();
    void btnAnexarClick();
    void btnAbrirClick();
    void btnRemoverArquivoClick();
    void cxGrid1DblClick();
    void btnNovoClick();
    void btnGravarClick();
    void btnExcluirClick();

    DocumentStore store_;
    data::Database db_;
    std::optional<qint64> codveiculo_;
    QString placaFound_; // the plate the vehicle was found by
    std::optional<qint64> iddocumento_; // the document being edited
    std::optional<ScannedFile> arquivo_;
    // Copies written for the viewer, removed with the screen; made at the first opening.
    std::unique_ptr<QTemporaryDir> viewerFiles_;
    int viewerCopies_ = 0;

    ui::UnsavedChanges* unsaved_ = nullptr;
    data::QueryModel* Q_Documento = nullptr;
    ui::UpperLineEdit* edtPlaca = nullptr;
    QLabel* lblVeiculo = nullptr;
    ui::UpperComboBox* cbDocumento = nullptr;
    ui::UpperLineEdit* edtNumero = nullptr;
    ui::NumberEdit* edtValor = nullptr;
    ui::DateEdit* dtEmissao = nullptr;
    ui::DateEdit* dtVencimento = nullptr;
    ui::UpperLineEdit* edtObservacao = nullptr;
    QLineEdit* edtArquivo = nullptr;
    QPushButton* btnAnexar = nullptr;
    QPushButton* btnAbrir = nullptr;
    QPushButton* btnRemoverArquivo = nullptr;
    QTableView* cxGrid1 = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnExportar = nullptr;
};

} // namespace tramonel::upkeep
