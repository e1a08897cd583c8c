#pragma once

#include "data/Conexao.h"

namespace tramonel::data {
class QueryModel;
}

namespace tramonel::data::uFuncoes {

// The screens' shared helpers: lookups on the program's connection and the text
// conversions every screen uses (the list fillers are in ui/Combos.h). Lookups read the whole result of their
// statement and keep nothing between calls.
class TFuncoes {
public:
    explicit TFuncoes(Database shared)
        : FConexao(std::move(shared))
    {
    }

    const TConexao& conexao() const { return FConexao; }

    // The field of the first row as text; empty when there is no row or it is null.
    QString retornaCampos(const QString& sql, const Params& params, const QString& field) const;
    // The field of the first row as an integer; 0 when there is no row or it is null.
    qint64 retornaIdCombobox(const QString& sql, const Params& params, const QString& field) const;

    // "null" for a blank text, else " to_date('<text>','dd/mm/yyyy') " with the text as given.
    static QString retornaDataOuNull(const QString& date);
    // Empty for exactly "0" or "0,00"; any other text unchanged.
    static QString retornaBrancoSeZero(const QString& text);
    // "0" for empty text; any other text (a blank too) unchanged.
    static QString retornaZeroSeNullo(const QString& text);
    // Every comma becomes a point.
    static QString trocavirgPPto(const QString& text);

    // "R$ 1.234,50" and "1.234,50", whatever the machine's locale.
    static QString FormataMoeda(double value);
    static QString FormataNumeros(double value);
    // Shows the model's numeric field as ",0.00;-,0.00" (thousands point, two
    // decimals, minus for negatives). Returns empty text.
    static QString FormataFieldGrid(QueryModel& model, const QString& field);

    // The user's message for a database error: the three unique constraints of the
    // vehicle table get their own text; anything else comes back as it is.
    static QString retornaMessagemBanco(const QString& message);

private:
    TConexao FConexao;
};

} // namespace tramonel::data::uFuncoes
