// The helpers that fill lists. Filling a list never runs the screen's change handlers:
// those answer the user's choices.
#include "data/Funcoes.h"
#include "data/FuncoesComComponente.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace tramonel::data {

namespace {

void clearText(QComboBox* box)
{
    // Index -1 leaves nothing selected, but an editable box keeps its typed text, so that text is
    // cleared separately.
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText({});
}

void addNumbered(QComboBox* box, const QStringList& texts)
{
    // The blocker silences the box's signals until the function returns, so clearing, adding and
    // resetting fire no change handler.
    const QSignalBlocker block(box);
    box->clear();
    // Each item's data is its position: for the months, 0 is Janeiro and 11 is Dezembro.
    for (int i = 0; i < texts.size(); ++i)
        box->addItem(texts.at(i), i);
    clearText(box);
}

} // namespace

namespace uFuncoes {

void TFuncoes::CarregaCombo(QComboBox* box, const QString& sql, const Params& params, const QString& field) const
{
    const QStringList texts = Rows::fetch(FConexao.GetCon(), sql, params).texts(field);
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(texts);
    clearText(box);
}

void TFuncoes::CarregaComboDev(QComboBox* box, const QString& sql, const Params& params, const QString& field) const
{
    const QStringList texts = Rows::fetch(FConexao.GetCon(), sql, params).texts(field);
    const QSignalBlocker block(box);
    // Unlike CarregaCombo, this appends to what the box already holds and does not clear it first.
    box->addItems(texts);
    clearText(box);
}

void TFuncoes::ComboAno(QComboBox* box)
{
    addNumbered(box, { "2019", "2020", "2021", "2022" });
}

void TFuncoes::ComboMeses(QComboBox* box)
{
    addNumbered(box,
        { "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro",
            "Novembro", "Dezembro" });
}

} // namespace uFuncoes

namespace FuncoesComComponente {

void TFuncoes::PreencheCombobox(
    const Database& db, const QString& sql, const Params& params, const QString& field, QComboBox* box)
{
    const QStringList texts = Rows::fetch(db, sql, params).texts(field);
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(texts);
    // Unlike the uFuncoes loaders, this selects the first item when there is one.
    box->setCurrentIndex(texts.isEmpty() ? -1 : 0);
}

} // namespace FuncoesComComponente

} // namespace tramonel::data
