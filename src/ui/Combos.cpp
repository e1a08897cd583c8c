/*
 * Fills combo boxes from queries or fixed lists. Each filler blocks the box's signals while it
 * rewrites the items, so no change handler runs in between. All but PreencheCombobox leave no item
 * selected and an editable box without text. CarregaComboDev appends to the items the box holds,
 * while the other fillers clear them first; PreencheCombobox selects the first item when there is
 * one.
 */
#include "ui/Combos.h"

#include "data/Rows.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace tramonel::ui {

namespace {

void clearText(QComboBox* box)
{
    // An editable box keeps its typed text at index -1, so that text is cleared as well.
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText({});
}

void addNumbered(QComboBox* box, const QStringList& texts)
{
    const QSignalBlocker block(box);
    box->clear();
    // Each item carries its 0-based position as data: "Março" carries 2.
    for (int i = 0; i < texts.size(); ++i)
        box->addItem(texts.at(i), i);
    clearText(box);
}

} // namespace

void CarregaCombo(const data::uFuncoes::TFuncoes& funcoes, QComboBox* box, const QString& sql,
    const data::Params& params, const QString& field)
{
    const QStringList texts = data::Rows::fetch(funcoes.conexao().GetCon(), sql, params).texts(field);
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(texts);
    clearText(box);
}

void CarregaComboDev(const data::uFuncoes::TFuncoes& funcoes, QComboBox* box, const QString& sql,
    const data::Params& params, const QString& field)
{
    const QStringList texts = data::Rows::fetch(funcoes.conexao().GetCon(), sql, params).texts(field);
    const QSignalBlocker block(box);
    // The box is not cleared: the fetched texts follow the items it already holds.
    box->addItems(texts);
    clearText(box);
}

void ComboAno(QComboBox* box)
{
    addNumbered(box, { "2019", "2020", "2021", "2022" });
}

void ComboMeses(QComboBox* box)
{
    addNumbered(box,
        { "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro",
            "Novembro", "Dezembro" });
}

void PreencheCombobox(
    const data::Database& db, const QString& sql, const data::Params& params, const QString& field, QComboBox* box)
{
    const QStringList texts = data::Rows::fetch(db, sql, params).texts(field);
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(texts);
    // An empty result leaves nothing selected.
    box->setCurrentIndex(texts.isEmpty() ? -1 : 0);
}

} // namespace tramonel::ui
