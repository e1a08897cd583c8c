#pragma once

#include "data/Funcoes.h"

class QComboBox;

namespace tramonel::ui {

// The list fillers of the shared helpers. Filling a list never runs the screen's change
// handlers: those answer the user's choices. A statement that fails leaves the box as it was.

// Empties the list and adds the field's text of every row; selects nothing.
void CarregaCombo(const data::uFuncoes::TFuncoes& funcoes, QComboBox* box, const QString& sql,
    const data::Params& params, const QString& field);
// Empties the drop-down's text, not its items, and appends the field's text of every row:
// callers that refill the list clear its items first.
void CarregaComboDev(const data::uFuncoes::TFuncoes& funcoes, QComboBox* box, const QString& sql,
    const data::Params& params, const QString& field);
// Empty the list and add "2019".."2022" with 0..3 attached, or the twelve month names with
// 0..11; nothing selected.
void ComboAno(QComboBox* box);
void ComboMeses(QComboBox* box);

// The transaction screens' filler: empties the list, adds the field's text of every row and
// selects the first item (none when there is no row).
void PreencheCombobox(
    const data::Database& db, const QString& sql, const data::Params& params, const QString& field, QComboBox* box);

} // namespace tramonel::ui
