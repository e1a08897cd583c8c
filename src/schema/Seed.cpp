/*
 * Holds the fixed rows of the lookup tables and writes the ones a database lacks. Each SeedTable
 * names its table, its columns with the key first, and its rows. names numbers a plain list of
 * descriptions from 1 in the order given, and operationTypes adds the sign column.
 * insertMissingRows checks each row's key before inserting it, so seeding again adds only rows
 * whose key is absent and never changes stored rows.
 */
#include "schema/Seed.h"

namespace tramonel::schema {

namespace {

SeedTable names(const char* table, const char* key, const char* name, const QStringList& values)
{
    SeedTable s { table, { key, name }, {} };
    // Ids follow list order: in medida, KM is 1, HORA 2 and MILHA 3. Reordering a list renumbers
    // the entries that follow, while an existing database keeps its rows under the old numbers.
    int id = 0;
    for (const QString& v : values)
        s.rows.push_back({ ++id, v });
    return s;
}

// Operation types carry the sign written in front of the amount: "-" makes a debit.
SeedTable operationTypes()
{
    const QStringList credits { "DEPOSITO", "TRANSFERENCIA RECEBIDA", "RECEBIMENTO DE FRETE", "PIX RECEBIDO",
        "ESTORNO RECEBIDO" };
    const QStringList debits { "SAQUE", "PAGAMENTO", "TRANSFERENCIA ENVIADA", "DEBITO AUTOMATICO", "PIX ENVIADO",
        "TARIFA BANCARIA", "PAGAMENTO DE ABASTECIMENTO" };
    SeedTable s { "tipooperacaobanco", { "id", "descricao", "op" }, {} };
    // One counter runs through both lists: the five credits get ids 1 to 5 and the seven debits
    // continue from 6 to 12.
    int id = 0;
    for (const QString& d : credits)
        s.rows.push_back({ ++id, d, "+" });
    for (const QString& d : debits)
        s.rows.push_back({ ++id, d, "-" });
    return s;
}

std::vector<SeedTable> allSeeds()
{
    return {
        names("combustivel", "codcombustival", "combustival",
            { "DIESEL S10", "DIESEL S500", "GASOLINA", "ETANOL", "ARLA 32", "GNV" }),
        names("medida", "codmedida", "unidadedemedida", { "KM", "HORA", "MILHA" }),
        names("grupodeveiculo", "codgrupoveiculo", "grupo",
            { "CAVALOS MECANICOS", "CARRETAS", "CAMINHOES", "VEICULOS LEVES", "APOIO" }),
        names("centrodecusto", "codcentrodecusto", "centrodecusto",
            { "OPERACAO", "ADMINISTRATIVO", "MANUTENCAO", "COMERCIAL" }),
        names("tipoproprietario", "codtipoproprietario", "proprietario", { "PROPRIO", "TERCEIRO", "AGREGADO" }),
        names("tipoveiculo", "codtipoveiculo", "tipoveiculo",
            { "CAVALO MECANICO", "CARRETA", "TRUCK", "TOCO", "BITRUCK", "VAN", "UTILITARIO", "AUTOMOVEL" }),
        names("marca", "codmarca", "marca", { "RODOVIARIA", "ESTRADA", "PLANALTO", "SERRA AZUL", "OUTRA" }),
        names("tipomodelo", "codtipomodelo", "tipomodelo",
            { "CAMINHAO", "CAVALO MECANICO", "SEMIRREBOQUE", "REBOQUE", "UTILITARIO", "AUTOMOVEL" }),
        names("layoutveiculo", "codlayout", "descricao",
            { "4X2", "6X2", "6X4", "8X2", "8X4", "CARRETA 2 EIXOS", "CARRETA 3 EIXOS", "BITREM", "RODOTREM" }),
        names("tipopessoa", "id", "descricao", { "FORNECEDOR", "CLIENTE", "FUNCIONARIO" }),
        operationTypes(),
        names("tipodocumento", "codtipodocumento", "tipodocumento",
            { "CRLV", "IPVA", "SEGURO", "RNTRC-ANTT", "CRONOTACÓGRAFO", "AET", "OUTRO" }),
    };
}

} // namespace

const std::vector<SeedTable>& seedTables()
{
    // Built on the first call and kept for the rest of the program's life.
    static const std::vector<SeedTable> all = allSeeds();
    return all;
}

namespace {

void insertMissingRows(const data::Database& db, const SeedTable& s)
{
    // The first column is the key that decides whether a row is already stored.
    const QString key = s.columns.first();
    const QString exists = QString("SELECT COUNT(*) FROM %1 WHERE %2 = :id").arg(s.table, key);
    QStringList binds;
    // The placeholders are positional (:v0, :v1, ...), so each row's values must follow the column
    // order.
    for (int i = 0; i < s.columns.size(); ++i)
        binds << QString(":v%1").arg(i);
    const QString insert
        = QString("INSERT INTO %1 (%2) VALUES (%3)").arg(s.table, s.columns.join(", "), binds.join(", "));
    for (const QVariantList& row : s.rows) {
        // A row whose key is already stored is skipped even when its other values differ.
        if (db.scalar(exists, { { ":id", row.first() } }).toLongLong() > 0)
            continue;
        data::Params params;
        for (int i = 0; i < row.size(); ++i)
            params.emplace_back(binds.at(i), row.at(i));
        db.exec(insert, params);
    }
}

} // namespace

void insertSeedRows(const data::Database& db)
{
    for (const SeedTable& s : seedTables())
        insertMissingRows(db, s);
}

// Seeds only the named table; the name must match exactly as written in allSeeds, and an unknown
// name inserts nothing.
void insertSeedRows(const data::Database& db, const QString& table)
{
    for (const SeedTable& s : seedTables())
        if (s.table == table)
            insertMissingRows(db, s);
}

} // namespace tramonel::schema
