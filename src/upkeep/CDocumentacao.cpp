/*
 * A window for a vehicle's documents. findVehicle resolves the typed plate to a vehicle and lists
 * its documents in the grid, while the form above edits one document at a time. Opening a row,
 * Novo, saving and deleting all pass through clearDocument and showFile, which keep the fields,
 * the attached file and the enabled buttons in step with iddocumento_ and arquivo_. readForm
 * checks the fields before DocumentStore inserts or updates, and leaveTypedWork asks before typed
 * changes are dropped. An attachment is held in memory until Gravar, and opened by writing a copy
 * to a temporary folder for the system's viewer.
 */
#include "upkeep/CDocumentacao.h"

#include "data/QueryModel.h"
#include "data/SqlValues.h"
#include "fleet/VehicleStore.h"
#include "people/LicenceExpiry.h"
#include "ui/ButtonKeys.h"
#include "ui/Focus.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/UnsavedChanges.h"
#include "ui/Zebra.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

namespace tramonel::upkeep {

using ui::guarded;
using ui::Messages;
namespace kit = ui::kit;

namespace {

// Columns of DocumentStore::listStatement.
enum ListColumn { IDDOCUMENTO, TIPODOCUMENTO, NUMERO, DATAEMISSAO, DATAVENCIMENTO, VALOR, OBS, NOMEARQUIVO };

// A function-local static so tests can swap it through setFileOpener; the default hands the path
// to QDesktopServices as a local-file URL and returns its result.
Tf_CDocumentacao::FileOpener& fileOpener()
{
    static Tf_CDocumentacao::FileOpener opener
        = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return opener;
}

// The folder the attach dialog starts in, shared by every instance for the run: home at first,
// then the folder of each file chosen.
QString& lastFolder()
{
    static QString folder = QDir::homePath();
    return folder;
}

QString unknownPlate(const QString& placa)
{
    return QString("Nenhum veículo cadastrado com a placa \"%1\".").arg(placa);
}

// The name the viewer is given: the stored name with the ending its type opens by.
QString viewerName(const ScannedFile& file)
{
    const QString type = DocumentStore::fileType(file);
    // Any type but PDF and PNG gets the jpg ending. A stored name with no base before its last
    // dot, such as ".pdf", becomes "documento" plus the ending.
    const QString suffix = type == "PDF" ? "pdf" : type == "PNG" ? "png" : "jpg";
    const QString base = QFileInfo(file.nome).completeBaseName();
    return (base.isEmpty() ? QString("documento") : base) + '.' + suffix;
}

QPushButton* plainButton(QWidget* parent, const char* name, const QString& caption)
{
    QPushButton* b = kit::button(parent, name, caption);
    // Not auto-default, so it does not become the default button that Enter presses.
    b->setAutoDefault(false);
    return b;
}

} // namespace

Tf_CDocumentacao::Tf_CDocumentacao(const data::Database& db, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , store_(db)
    , db_(db)
    , Q_Documento(new data::QueryModel(db, {}, this))
{
    setObjectName("f_CDocumentacao");
    setWindowTitle("Cadastro de Documentação");
    Q_Documento->setObjectName("Q_Documento");
    // buildForm must come before buildGrid, which sets the model on the cxGrid1 that buildForm
    // creates.
    buildForm();
    buildGrid();
    resize(1000, 600);
    unsaved_ = new ui::UnsavedChanges(this);
}

Tf_CDocumentacao::~Tf_CDocumentacao() = default;

Tf_CDocumentacao::FileOpener Tf_CDocumentacao::setFileOpener(FileOpener opener)
{
    return std::exchange(fileOpener(), std::move(opener));
}

void Tf_CDocumentacao::buildForm()
{
    auto* dados = new QGroupBox("Documento", this);
    // Created in the order Tab and Enter go through them: the fields, "Gravar", the
    // file's buttons, the list and the list's buttons.
    edtPlaca = kit::edit(dados, "edtPlaca", "veiculo", "placa", 100);
    // Enter in the plate runs edtPlacaEnter through returnPressed instead of moving focus, so an
    // unknown plate can be warned about there.
    edtPlaca->setEnterMovesFocus(false);
    lblVeiculo = new QLabel(dados);
    lblVeiculo->setObjectName("lblVeiculo");
    cbDocumento = kit::combo(dados, "cbDocumento", "tipodocumento", "tipodocumento");
    edtNumero = kit::edit(dados, "edtNumero", "documentoveiculo", "numero", 160);
    dtEmissao = kit::date(dados, "dtEmissao", "Emissão");
    dtVencimento = kit::date(dados, "dtVencimento", "Vencimento");
    edtValor = kit::amount(dados, "edtValor", "Valor", "documentoveiculo", "valor");
    edtObservacao = kit::edit(dados, "edtObservacao", "documentoveiculo", "obs");
    btnGravar = plainButton(this, "btnGravar", "Gravar");
    ui::setSaveButton(btnGravar);

    // Read-only and reachable only by clicking, so Tab and Enter pass over it; only the buttons
    // change the file.
    edtArquivo = new QLineEdit(dados);
    edtArquivo->setObjectName("edtArquivo");
    edtArquivo->setReadOnly(true);
    edtArquivo->setFocusPolicy(Qt::ClickFocus);
    edtArquivo->setPlaceholderText("Nenhum arquivo anexado");
    btnAnexar = plainButton(dados, "btnAnexar", "Anexar…");
    btnAbrir = plainButton(dados, "btnAbrir", "Abrir");
    btnRemoverArquivo = plainButton(dados, "btnRemoverArquivo", "Remover Arquivo");
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(edtArquivo, 1);
    arquivo->addWidget(btnAnexar);
    arquivo->addWidget(btnAbrir);
    arquivo->addWidget(btnRemoverArquivo);

    auto* g = new QGridLayout(dados);
    kit::field(g, 0, 0, "Placa:", edtPlaca);
    g->addWidget(lblVeiculo, 0, 2, 1, 2);
    kit::field(g, 1, 0, "Documento:", cbDocumento);
    kit::field(g, 1, 1, "Número:", edtNumero);
    kit::field(g, 2, 0, "Emissão:", dtEmissao);
    kit::field(g, 2, 1, "Vencimento:", dtVencimento);
    kit::field(g, 3, 0, "Valor:", edtValor);
    kit::field(g, 4, 0, "Observação:", edtObservacao, 3);
    g->addWidget(kit::caption("Arquivo:", edtArquivo), 5, 0);
    g->addLayout(arquivo, 5, 1, 1, 3);
    g->setColumnStretch(3, 1);

    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName("cxGrid1");
    btnNovo = plainButton(this, "btnNovo", "Novo");
    btnExcluir = plainButton(this, "btnExcluir", "Excluir");
    btnExportar = plainButton(this, "btnExportar", "Exportar");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnExportar);
    buttons->addStretch();
    buttons->addWidget(btnNovo);
    buttons->addWidget(btnExcluir);
    buttons->addWidget(btnGravar);

    auto* page = new QVBoxLayout(this);
    page->addWidget(dados);
    page->addWidget(cxGrid1, 1);
    page->addLayout(buttons);
    // Sets the file box and the enabled state of Abrir, Remover Arquivo and Excluir for the empty
    // form.
    showFile();

    // Lets eventFilter see the plate lose focus and look up its vehicle.
    edtPlaca->installEventFilter(this);
    connect(edtPlaca, &QLineEdit::returnPressed, this, [this] { guarded(this, [this] { edtPlacaEnter(); }); });
    connect(btnAnexar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnAnexarClick(); }); });
    connect(btnAbrir, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnAbrirClick(); }); });
    connect(btnRemoverArquivo, &QPushButton::clicked, this,
        [this] { guarded(this, [this] { btnRemoverArquivoClick(); }); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnNovoClick(); }); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnGravarClick(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnExcluirClick(); }); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { ui::exportGrid(cxGrid1); });
}

void Tf_CDocumentacao::buildGrid()
{
    // A document past its expiry shows red unless a later one of its type renewed it: the
    // rows come latest expiry first, so a renewal is an earlier row of the same type.
    Q_Documento->setCellData([](const data::Rows& rows, int row, int, int role) -> QVariant {
        if (role != ui::RowMarkRole)
            return {};
        const QDate expiry = data::toDate(rows.value(row, "datavencimento"));
        // A row with no valid expiry, or one due today or later, is never marked; a row due
        // yesterday goes on to the renewal check.
        if (!expiry.isValid() || expiry >= QDate::currentDate())
            return {};
        const QString type = rows.text(row, "tipodocumento");
        // An earlier row of the same type means a later expiry exists. For example, if rows 0 and
        // 2 share a type, row 2 is never red and row 0 is red only if it is itself past due. The
        // scan grows with the square of the row count.
        for (int r = 0; r < row; ++r)
            if (rows.text(r, "tipodocumento") == type)
                return {};
        return QVariant(people::expiredColour);
    });
    cxGrid1->setModel(Q_Documento);
    using F = ui::CellFormat;
    // The column numbers come from ListColumn, so its order must follow
    // DocumentStore::listStatement, as selectRow's TIPODOCUMENTO index also does.
    ui::setupGrid(cxGrid1,
        { { IDDOCUMENTO, {}, F::Integer, 60 }, { TIPODOCUMENTO, {}, F::Text, 130 }, { NUMERO, {}, F::Text, 140 },
            { DATAEMISSAO, {}, F::Date, 85 }, { DATAVENCIMENTO, {}, F::Date, 85 }, { VALOR, {}, F::Money, 100 },
            { OBS, {}, F::Text, 220 }, { NOMEARQUIVO, {}, F::Text, 160 } });
    connect(cxGrid1, &QTableView::doubleClicked, this, [this] { guarded(this, [this] { cxGrid1DblClick(); }); });
}

bool Tf_CDocumentacao::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the plate for another field of the screen shows its vehicle; leaving the
    // window (for a box, another window) is no choice of a plate.
    if (watched == edtPlaca && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Besides these two reasons being skipped, findVehicle itself does nothing new when the
        // plate is unchanged since its last lookup.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded(this, [this] { findVehicle(); });
    }
    // The event is never consumed, so the line edit still handles its own focus-out.
    return QWidget::eventFilter(watched, event);
}

void Tf_CDocumentacao::openNew(const QString& placa)
{
    // The plate goes into edtPlaca first because findVehicle reads it from there; newDocument then
    // focuses the type combo when a vehicle was found, else the plate.
    edtPlaca->setText(placa);
    findVehicle();
    newDocument();
}

bool Tf_CDocumentacao::openEdit(qint64 iddocumento)
{
    const std::optional<VehicleDocument> d = store_.get(iddocumento);
    if (!d)
        return false;
    // The plate is read from the document's vehicle; when that vehicle is not found, the plate
    // stays empty and no list is shown.
    const std::optional<fleet::Vehicle> v = fleet::VehicleStore(db_).get(d->codveiculo);
    edtPlaca->setText(v ? v->placa : QString());
    findVehicle();
    showDocument(iddocumento, *d);
    // Marked clean only after showDocument has filled every field, so loading does not count as
    // typed changes.
    unsaved_->markClean();
    ui::focusField(cbDocumento);
    return true;
}

// The form for a new document of the vehicle shown.
void Tf_CDocumentacao::clearDocument()
{
    const QString placa = edtPlaca->text();
    // clearFields empties every field in the window, plate included, so the plate is saved and put
    // back; the type list is reloaded from the store each time.
    kit::clearFields(this);
    edtPlaca->setText(placa);
    cbDocumento->setItems(store_.typeNames());
    iddocumento_.reset();
    arquivo_.reset();
    showFile();
}

// A clean form for the vehicle's next document, the caret where typing starts.
void Tf_CDocumentacao::newDocument()
{
    clearDocument();
    unsaved_->markClean();
    // Both branches are cast to QWidget* so the conditional has one type; with no vehicle, the
    // caret goes to the plate.
    ui::focusField(codveiculo_ ? static_cast<QWidget*>(cbDocumento) : edtPlaca);
}

void Tf_CDocumentacao::showDocument(qint64 iddocumento, const VehicleDocument& d)
{
    // Cleared first so fields the document leaves empty do not keep the previous values.
    clearDocument();
    iddocumento_ = iddocumento;
    cbDocumento->setEditText(store_.typeName(d.codtipodocumento));
    edtNumero->setText(d.numero);
    dtEmissao->setDate(d.dataemissao);
    dtVencimento->setDate(d.datavencimento);
    edtValor->setValue(d.valor);
    edtObservacao->setText(d.obs);
    arquivo_ = d.arquivo;
    showFile();
    // Makes this document's row the grid's current row when it is in the list.
    selectRow(iddocumento);
}

void Tf_CDocumentacao::selectRow(qint64 iddocumento)
{
    // Every row is scanned; with no match, the current index is left as it was.
    for (int row = 0; row < Q_Documento->rowCount(); ++row)
        if (Q_Documento->value(row, "iddocumento").toLongLong() == iddocumento)
            cxGrid1->setCurrentIndex(Q_Documento->index(row, TIPODOCUMENTO));
}

void Tf_CDocumentacao::showFile()
{
    edtArquivo->setText(arquivo_ ? arquivo_->nome : QString());
    btnAbrir->setEnabled(arquivo_.has_value());
    btnRemoverArquivo->setEnabled(arquivo_.has_value());
    // Excluir is enabled only while a stored document is open, since a new form has no
    // iddocumento_.
    btnExcluir->setEnabled(iddocumento_.has_value());
}

void Tf_CDocumentacao::listDocuments()
{
    if (codveiculo_)
        Q_Documento->open(DocumentStore::listStatement(*codveiculo_));
    else
        Q_Documento->close();
}

// The vehicle of the plate typed, its name beside it and its documents listed; false
// when no vehicle has that plate.
bool Tf_CDocumentacao::findVehicle()
{
    const QString placa = edtPlaca->text().trimmed();
    // The lookup and relisting run only when the trimmed plate changes; focus-out, Enter and
    // Gravar on the same plate cost one query, and later calls answer from codveiculo_.
    if (placa == placaFound_)
        return codveiculo_.has_value();
    placaFound_ = placa;
    fleet::VehicleStore vehicles(db_);
    // An empty plate means no vehicle and an empty label; a plate with no vehicle shows "Placa não
    // cadastrada".
    codveiculo_ = placa.isEmpty() ? std::nullopt : vehicles.idByPlate(placa);
    const std::optional<fleet::Vehicle> v = codveiculo_ ? vehicles.get(*codveiculo_) : std::nullopt;
    lblVeiculo->setText(v ? v->veiculo : placa.isEmpty() ? QString() : QString("Placa não cadastrada"));
    listDocuments();
    return codveiculo_.has_value();
}

// What the form holds, checked; nullopt (the user told why, the caret in the field) when
// it cannot be saved.
std::optional<VehicleDocument> Tf_CDocumentacao::readForm()
{
    // Also relists the documents if the plate was edited since the last lookup.
    if (!findVehicle()) {
        const QString placa = edtPlaca->text().trimmed();
        kit::warnAt(this, placa.isEmpty() ? QString("Informe a placa do veículo.") : unknownPlate(placa), edtPlaca);
        return std::nullopt;
    }
    // The type must be a name the store knows; other text typed into the combo is refused here.
    const std::optional<qint64> tipo = store_.typeByName(cbDocumento->currentText().trimmed());
    if (!tipo) {
        kit::warnAt(this, "Escolha o tipo de documento da lista.", cbDocumento);
        return std::nullopt;
    }
    if (ui::warnFirstProblem(this,
            { { dtEmissao, kit::dateProblem(dtEmissao) }, { dtVencimento, kit::dateProblem(dtVencimento) },
                { edtValor, kit::numberProblem(edtValor) } }))
        return std::nullopt;
    // Checked only when both dates are valid, so either may be left empty; equal dates pass.
    if (dtEmissao->date().isValid() && dtVencimento->date().isValid() && dtVencimento->date() < dtEmissao->date()) {
        kit::warnAt(this, "A data de vencimento não pode ser anterior à data de emissão.", dtVencimento);
        return std::nullopt;
    }
    // codveiculo_ holds a value here, since findVehicle returned true above.
    return VehicleDocument { *codveiculo_, *tipo, edtNumero->text(), dtEmissao->date(), dtVencimento->date(),
        edtValor->value(), edtObservacao->text(), arquivo_ };
}

// True when nothing typed is lost, or the user lets it go.
bool Tf_CDocumentacao::leaveTypedWork()
{
    return !unsaved_->hasChanges()
        || Messages::askYesNoDefaultNo("Atenção", "Existem alterações não salvas. Deseja descartá-las?", this);
}

// Handlers.

void Tf_CDocumentacao::edtPlacaEnter()
{
    // An empty plate also moves on; readForm refuses it when Gravar is pressed.
    if (findVehicle() || edtPlaca->text().trimmed().isEmpty())
        ui::focusField(cbDocumento);
    else
        kit::warnAt(this, unknownPlate(edtPlaca->text().trimmed()), edtPlaca);
}

void Tf_CDocumentacao::btnAnexarClick()
{
    QFileDialog dialog(this, "Anexar arquivo");
    dialog.setObjectName("attachDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({ "Documentos (*.pdf *.jpg *.jpeg *.png)", "Todos os arquivos (*)" });
    dialog.setDirectory(lastFolder());
    // Cancelling leaves the current attachment as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered even if reading the file then fails.
    lastFolder() = QFileInfo(path).absolutePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::warning(QString("Não foi possível ler o arquivo \"%1\".").arg(QFileInfo(path).fileName()), this);
        return;
    }
    // One byte past the limit is enough for the rule to refuse it.
    ScannedFile chosen { QFileInfo(path).fileName(), file.read(DocumentStore::maxFileBytes + 1) };
    try {
        // Called only for its check: a DbError, such as for a file over maxFileBytes, is shown and
        // the previous attachment kept.
        DocumentStore::fileType(chosen);
    } catch (const data::DbError& e) {
        Messages::warning(e.text(), this);
        return;
    }
    // Kept in memory only; readForm passes it on, so it reaches the database when Gravar saves.
    arquivo_ = std::move(chosen);
    showFile();
}

// The stored copy is written to a file of its own and handed to the system's viewer.
void Tf_CDocumentacao::btnAbrirClick()
{
    if (!arquivo_)
        return;
    if (!viewerFiles_)
        viewerFiles_ = std::make_unique<QTemporaryDir>();
    // Each opening gets its own numbered subfolder (1, 2, …), so a copy still open in a viewer is
    // not overwritten, even for the same name.
    const QString folder = viewerFiles_->filePath(QString::number(++viewerCopies_));
    const QString path = folder + '/' + viewerName(*arquivo_);
    QFile file(path);
    // Any failed step, including a short write, shows one error; the copy is flushed and closed
    // before the viewer gets its path.
    if (!viewerFiles_->isValid() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)
        || file.write(arquivo_->conteudo) != arquivo_->conteudo.size() || !file.flush()) {
        Messages::error(
            QString("Não foi possível gravar a cópia do arquivo \"%1\" para abri-la.").arg(arquivo_->nome), this);
        return;
    }
    file.close();
    // Goes through fileOpener, so a test's replacement receives the path instead of a viewer
    // starting.
    if (!fileOpener()(path))
        Messages::warning(QString("Nenhum programa abriu o arquivo \"%1\".").arg(arquivo_->nome), this);
}

void Tf_CDocumentacao::btnRemoverArquivoClick()
{
    // Only the form's copy is dropped; nothing is written until Gravar.
    arquivo_.reset();
    showFile();
}

void Tf_CDocumentacao::cxGrid1DblClick()
{
    const QModelIndex current = cxGrid1->currentIndex();
    // Checked before asking, so a double-click with no current cell never prompts.
    if (!current.isValid() || !leaveTypedWork())
        return;
    const qint64 id = Q_Documento->value(current.row(), "iddocumento").toLongLong();
    // If the store no longer has this id, the form is left as it was.
    if (const std::optional<VehicleDocument> d = store_.get(id)) {
        showDocument(id, *d);
        unsaved_->markClean();
        ui::focusField(cbDocumento);
    }
}

void Tf_CDocumentacao::btnNovoClick()
{
    if (leaveTypedWork())
        newDocument();
}

// A failed check or write keeps what was typed.
void Tf_CDocumentacao::btnGravarClick()
{
    const std::optional<VehicleDocument> d = readForm();
    if (!d)
        return;
    qint64 id = 0;
    try {
        if (iddocumento_) {
            // An open document is updated under its own id; otherwise insert returns the new one.
            store_.update(*iddocumento_, *d);
            id = *iddocumento_;
        } else {
            id = store_.insert(*d);
        }
    } catch (const data::DbError& e) {
        Messages::error("Erro ao gravar o documento: " + e.text(), this);
        return;
    }
    Messages::confirmation("Documento gravado com sucesso !", this);
    // Relisted before selectRow so a new document's row exists to select; newDocument then clears
    // the form but keeps the plate and the list.
    listDocuments();
    selectRow(id);
    newDocument();
    // Emitted last, after the form has been reset.
    emit saved(id);
}

void Tf_CDocumentacao::btnExcluirClick()
{
    if (!iddocumento_)
        return;
    if (!Messages::askYesNoDefaultNo("Atenção", "Deseja realmente excluir o documento ?", this))
        return;
    try {
        // On failure, the error is shown and the form keeps the document.
        store_.remove(*iddocumento_);
    } catch (const data::DbError& e) {
        Messages::error("Erro ao excluir o documento: " + e.text(), this);
        return;
    }
    Messages::confirmation("Documento excluído com sucesso !", this);
    // Relisted so the deleted row leaves the grid, then the form is emptied for another document
    // of the same vehicle.
    listDocuments();
    newDocument();
}

} // namespace tramonel::upkeep
