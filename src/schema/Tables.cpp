/*
 * Declares the program's whole schema as data: each table with its identifier, columns, unique
 * keys and indexes, plus foreign keys and checks where a table has them. Small column helpers
 * build the entries, and the groups are joined into one list. The list is built on the first call
 * to tables() and kept for the program's life, so the Table and Column pointers that findTable and
 * Table::column return stay valid throughout. The naming functions derive index and constraint
 * names from table and column names in upper case, so code that creates an index and code that
 * later drops it by name produce the same string.
 */
#include "schema/Tables.h"

namespace tramonel::schema {

namespace {

// Size and scale stay 0; only Text and Decimal columns set them.
Column integer(const char* name)
{
    return { name, Type::Integer };
}

// A number with no declared precision, unlike decimal below.
Column number(const char* name)
{
    return { name, Type::Number };
}

// The precision goes into Column::size. For example, decimal("valor", 10, 2) gives size 10 and
// scale 2, while decimal("intervalokm", 10, 0) holds whole numbers only.
Column decimal(const char* name, int precision, int scale)
{
    return { name, Type::Decimal, precision, scale };
}

// Size is the maximum number of characters, and scale stays 0.
Column text(const char* name, int size)
{
    return { name, Type::Text, size };
}

Column date(const char* name)
{
    return { name, Type::Date };
}

Column binary(const char* name)
{
    return { name, Type::Binary };
}

// Identifiers and the columns that refer to them are all Type::Integer: one type on each
// engine, so that joins between them can use their indexes.
std::vector<Table> registryTables()
{
    // Each entry is, in order: name, identifier column, columns, unique keys, indexes. Foreign
    // keys and checks are left at their empty defaults, so none of these tables gets
    // engine-enforced references. In every table here the identifier is listed as the first
    // column.
    return {
        { "usuario", "codigo",
            // senha holds an Argon2id string: up to crypto_pwhash_STRBYTES (128) characters.
            { integer("codigo"), text("nome", 200), text("senha", 128), text("usuario", 100) }, {}, { { "usuario" } } },
        { "filial", "codigo",
            { integer("codigo"), text("razaosocial", 100), text("fantasia", 100), text("cnpj", 30), text("cep", 10),
                text("endereco", 100), number("numero"), text("complemento", 100), text("bairro", 100), text("uf", 2),
                text("municipio", 100), text("pais", 100), text("email", 100), text("fone", 20) },
            {}, { { "fantasia" } } },
        { "funcionario", "matricula",
            { integer("matricula"), integer("codfilial"), text("nome", 100), text("cpf", 30), text("rg", 30),
                text("oe", 5), date("dtnascimento"), text("endereco", 100), integer("numero"), text("bairro", 100),
                text("municipio", 100), text("uf", 2), text("fone", 20), text("email", 100), text("funcao", 80),
                decimal("comisao", 10, 2) },
            {}, { { "nome" }, { "codfilial" } } },
        { "habilitacao", "codhabilitacao",
            { integer("codhabilitacao"), integer("codfuncionario"), text("categoria", 5), date("datavencimento"),
                text("oe", 5), text("habilitacao", 30) },
            {}, { { "codfuncionario", "datavencimento" }, { "datavencimento" } } },
        { "fornecedor", "idfornec",
            { integer("idfornec"), text("razaosocial", 100), text("fantasia", 100), text("cnpj", 20),
                text("situacao", 1), text("cep", 20), text("endereco", 100), text("cidade", 100), text("pais", 100),
                text("uf", 2) },
            {}, { { "fantasia" } } },
        { "item", "iditem", { integer("iditem"), text("item", 100), integer("codfornec"), decimal("valor", 10, 2) }, {},
            { { "item" } } },
        { "portaria", "codigoportaria", { integer("codigoportaria"), integer("codfilial"), text("portaria", 100) }, {},
            { { "codfilial", "portaria" }, { "portaria" } } },
        { "combustivel", "codcombustival", { integer("codcombustival"), text("combustival", 100) }, {},
            { { "combustival" } } },
        { "veiculo", "codveiculo",
            { integer("codveiculo"), text("veiculo", 100), integer("codmodelo"), integer("codgrupo"),
                integer("codfilial"), integer("codcentrodecusto"), text("situacao", 30), integer("codmedida"),
                integer("codcombustivel1"), decimal("capacidade1", 10, 2), integer("codcombustivel2"),
                decimal("capacidade2", 10, 2), integer("codtipoproprietario"), text("nomeproprietario", 100),
                text("placa", 20), text("cidade", 100), text("uf", 3), text("rntrcantt", 100), date("anofabricado"),
                date("anomodelo"), text("renavam", 100), text("chassi", 100), integer("codtipo"), text("cor", 100),
                number("motorizado") },
            { { "PK_VEICULOPLACA", { "placa" } }, { "PK_VEICULOCHASSI", { "chassi" } },
                { "PK_VEICULORENAVAM", { "renavam" } } },
            { { "codfilial" }, { "codmodelo" } } },
        { "grupodeveiculo", "codgrupoveiculo", { integer("codgrupoveiculo"), text("grupo", 100) }, {},
            { { "grupo" } } },
        { "centrodecusto", "codcentrodecusto", { integer("codcentrodecusto"), text("centrodecusto", 100) }, {},
            { { "centrodecusto" } } },
        { "medida", "codmedida", { integer("codmedida"), text("unidadedemedida", 50) }, {}, {} },
        { "tipoproprietario", "codtipoproprietario", { integer("codtipoproprietario"), text("proprietario", 100) }, {},
            { { "proprietario" } } },
        { "tipoveiculo", "codtipoveiculo", { integer("codtipoveiculo"), text("tipoveiculo", 100) }, {},
            { { "tipoveiculo" } } },
        { "modelo", "codmodelo",
            { integer("codmodelo"), text("modelo", 100), number("quantidadeestepe"), integer("codtipomodelo"),
                integer("codmarca"), integer("codlayout") },
            {}, { { "modelo" } } },
        { "marca", "codmarca", { integer("codmarca"), text("marca", 100) }, {}, { { "marca" } } },
        { "tipomodelo", "codtipomodelo", { integer("codtipomodelo"), text("tipomodelo", 100) }, {},
            { { "tipomodelo" } } },
        { "layoutveiculo", "codlayout", { integer("codlayout"), text("descricao", 100) }, {}, { { "descricao" } } },
    };
}

// A trip's fuelings and expenses are indexed with the amount the lists sum, so a trip's
// totals are read from the index alone.
std::vector<Table> tripTables()
{
    // Index names come from indexName. For example, { "idviagem", "valortotal" } on abastecimento
    // becomes IX_ABASTECIMENTO_IDVIAGEM_VALORTOTAL. tripSumIndexes creates these and then drops
    // IX_ABASTECIMENTO_IDVIAGEM and IX_DESPESA_IDVIAGEM, which it names the same way from the
    // narrower column lists.
    return {
        { "viagem", "idviagem",
            { integer("idviagem"), integer("codfilial"), text("placa", 10), integer("codfunc"), text("rota", 100),
                text("situacao", 20), text("obs", 100), number("vlfrete"), decimal("comissao", 10, 2) },
            {}, { { "placa" }, { "codfilial" }, { "codfunc" } } },
        { "movimentaportaria", "idmovimentacao",
            { integer("idmovimentacao"), integer("idpotariasaida"), decimal("kmsaida", 20, 2), date("datasaida"),
                integer("idportariaentrada"), decimal("kmentrada", 20, 2), date("dataentrada"), integer("idviagem") },
            {},
            { { "idviagem" }, { "datasaida", "dataentrada", "idviagem" }, { "dataentrada" },
                { "idviagem", "datasaida", "dataentrada" } } },
        { "adiantamento", "idadiantamento",
            { integer("idadiantamento"), integer("idviagem"), decimal("valoradiantamento", 10, 2), text("obs", 200),
                date("dataadiantamento"), date("dataacerto"), decimal("valorgasto", 10, 2) },
            {}, { { "idviagem" } } },
        { "despesa", "iddespesa",
            { integer("iddespesa"), integer("idviagem"), date("data"), integer("coditem"), decimal("qtde", 20, 2),
                decimal("valor", 20, 2), integer("codfornec"), text("pagoadiantamento", 1) },
            {}, { { "idviagem", "valor" }, { "data" }, { "codfornec" } } },
        { "abastecimento", "idabs",
            { integer("idabs"), integer("idviagem"), integer("codfilial"), integer("codveiculo"), date("data"),
                decimal("hodometro", 20, 2), integer("combustivel"), decimal("qtde", 20, 4), integer("codfornec"),
                integer("codfunc"), integer("numdoc"), text("pagoadiantamento", 1), decimal("valortotal", 10, 4),
                integer("idconta"), integer("idoperacao") },
            {},
            { { "idviagem", "valortotal" }, { "codveiculo", "data" }, { "codveiculo", "hodometro", "data" },
                { "data", "codveiculo", "qtde", "valortotal", "hodometro" }, { "codfilial", "data" }, { "codfornec" },
                { "idconta" } } },
    };
}

// Banks, accounts, the bank book and its operation and person types. transacoes points at
// fuelings, trips, workshop orders and fines through plain indexed columns, with no foreign keys.
// On an existing database, idmanutencao and idmulta are added later through addMissingColumn in
// the upkeepTables and fineTables steps. The bank book's index by date also carries the identifier
// and amount; transactionBookIndexes creates it and drops the date-only one.
std::vector<Table> financeTables()
{
    return {
        { "banco", "idbanco", { integer("idbanco"), text("banco", 100) }, {}, {} },
        { "conta", "idconta",
            { integer("idconta"), integer("idbanco"), text("agencia", 6), text("conta", 30), text("descricao", 100),
                text("titular", 100) },
            {}, { { "descricao" }, { "idbanco" } } },
        { "transacoes", "idtransacoes",
            { integer("idtransacoes"), integer("filial"), integer("banco"), integer("conta"), integer("iddestinatario"),
                integer("tipodestinatario"), decimal("valor", 10, 2), date("data"), text("descricao", 200),
                integer("tipooperacao"), integer("idabs"), integer("idviagem"), integer("idmanutencao"),
                integer("idmulta") },
            {},
            { { "data", "idtransacoes", "valor" }, { "idabs" }, { "idviagem" }, { "banco" }, { "conta" },
                { "idmanutencao" }, { "idmulta" } } },
        { "tipooperacaobanco", "id", { integer("id"), text("descricao", 100), text("op", 1) }, {},
            { { "descricao" } } },
        { "tipopessoa", "id", { integer("id"), text("descricao", 100) }, {}, {} },
    };
}

// Workshop orders and their lines, preventive plans and vehicle documents. Unlike the
// older tables these name their rows by foreign key: nothing older points at them, and
// an order or document of a vehicle that is gone is lost history. The odometer reads
// the closed orders by vehicle and date; the due list the documents by vehicle, type and
// expiry, and by expiry alone.
std::vector<Table> upkeepTables()
{
    // Here entries carry two more members: foreign keys as { column, referenced table } and checks
    // as { name, SQL condition }. The check names are written out in full rather than built by
    // checkName. In the plan's check, COALESCE turns a missing interval into 0. A plan with
    // intervalokm 10000 and no intervalodias passes, but one with both missing or both 0 is
    // rejected.
    return {
        { "manutencao", "idmanutencao",
            { integer("idmanutencao"), integer("codveiculo"), integer("codfilial"), text("tipo", 10),
                date("dataentrada"), date("datasaida"), decimal("hodometro", 20, 2), integer("codfornec"),
                text("situacao", 10), text("descricao", 200), integer("idconta"), integer("idoperacao") },
            {},
            { { "codveiculo", "datasaida", "hodometro" }, { "codveiculo", "situacao", "hodometro", "datasaida" },
                { "codfilial", "dataentrada" }, { "dataentrada" }, { "codfornec" }, { "idconta" }, { "idoperacao" } },
            { { "codveiculo", "veiculo" }, { "codfilial", "filial" }, { "codfornec", "fornecedor" },
                { "idconta", "conta" }, { "idoperacao", "tipooperacaobanco" } },
            { { "CK_MANUTENCAO_TIPOS", "tipo IN ('PREVENTIVA', 'CORRETIVA')" },
                { "CK_MANUTENCAO_SITUACOES", "situacao IN ('ABERTA', 'FECHADA')" } } },
        { "manutencaoitem", "idmanutencaoitem",
            { integer("idmanutencaoitem"), integer("idmanutencao"), text("servico", 100), integer("coditem"),
                decimal("qtde", 20, 2), decimal("valorunitario", 10, 2) },
            {}, { { "idmanutencao" }, { "coditem" } }, { { "idmanutencao", "manutencao" }, { "coditem", "item" } } },
        { "planomanutencao", "idplano",
            { integer("idplano"), text("servico", 100), integer("codmodelo"), integer("codveiculo"),
                decimal("intervalokm", 10, 0), decimal("intervalodias", 6, 0) },
            {}, { { "codmodelo" }, { "codveiculo" } }, { { "codmodelo", "modelo" }, { "codveiculo", "veiculo" } },
            { { "CK_PLANOMANUTENCAO_INTERVALO", "COALESCE(intervalokm, 0) > 0 OR COALESCE(intervalodias, 0) > 0" } } },
        { "tipodocumento", "codtipodocumento", { integer("codtipodocumento"), text("tipodocumento", 30) }, {},
            { { "tipodocumento" } } },
        { "documentoveiculo", "iddocumento",
            { integer("iddocumento"), integer("codveiculo"), integer("codtipodocumento"), text("numero", 50),
                date("dataemissao"), date("datavencimento"), decimal("valor", 10, 2), text("obs", 200),
                text("nomearquivo", 200), text("tipoarquivo", 4), binary("arquivo") },
            {},
            { { "codveiculo", "codtipodocumento", "datavencimento" }, { "datavencimento" }, { "codtipodocumento" } },
            { { "codveiculo", "veiculo" }, { "codtipodocumento", "tipodocumento" } },
            { { "CK_DOCUMENTOVEICULO_TIPOSARQUIVO", "tipoarquivo IN ('PDF', 'JPEG', 'PNG')" } } },
    };
}

// Traffic fines. The list reads them by vehicle or branch and date, the points by driver
// and date, the due list the open ones by naming deadline and by due date. The trip is
// kept without a foreign key: a trip deleted later leaves the driver it named.
std::vector<Table> fineTables()
{
    // A row's gravidade, situacao and descontamotorista must equal one of the listed strings
    // exactly as written, accents included. The two situacao indexes lead with the status, so the
    // open fines are found by status first and then ordered by deadline or due date.
    return {
        { "multa", "idmulta",
            { integer("idmulta"), integer("codveiculo"), integer("codfilial"), date("datainfracao"), text("local", 100),
                text("cidade", 100), text("uf", 2), text("codigoinfracao", 10), text("descricao", 200),
                text("gravidade", 10), decimal("valor", 10, 2), date("datanotificacao"), date("datavencimento"),
                decimal("valordesconto", 10, 2), date("datadesconto"), date("prazoindicacao"), text("situacao", 15),
                integer("codfuncionario"), integer("idviagem"), text("descontamotorista", 1), date("datapagamento"),
                integer("idconta"), integer("idoperacao") },
            {},
            { { "codveiculo", "datainfracao" }, { "codfilial", "datainfracao" }, { "datainfracao" },
                { "codfuncionario", "datainfracao" }, { "situacao", "prazoindicacao" },
                { "situacao", "datavencimento" }, { "idviagem" }, { "idconta" }, { "idoperacao" } },
            { { "codveiculo", "veiculo" }, { "codfilial", "filial" }, { "codfuncionario", "funcionario" },
                { "idconta", "conta" }, { "idoperacao", "tipooperacaobanco" } },
            { { "CK_MULTA_GRAVIDADES", "gravidade IN ('LEVE', 'MÉDIA', 'GRAVE', 'GRAVÍSSIMA')" },
                { "CK_MULTA_SITUACOES",
                    "situacao IN ('A IDENTIFICAR', 'IDENTIFICADO', 'PAGO', 'EM RECURSO', 'CANCELADO')" },
                { "CK_MULTA_DESCONTAMOTORISTA", "descontamotorista IN ('S', 'N')" } } },
    };
}

// Registry comes first, then trips, finance, upkeep and fines. In this order every table named by
// a foreign key appears before the table that refers to it: for example veiculo and conta come
// before manutencao, and tipodocumento comes before documentoveiculo. Creating the tables in list
// order therefore never refers forward.
std::vector<Table> allTables()
{
    std::vector<Table> all = registryTables();
    // Each group function builds a fresh vector, so its Table values are moved out instead of
    // copied; nothing else holds them.
    for (auto* part : { tripTables, financeTables, upkeepTables, fineTables })
        for (Table& t : part())
            all.push_back(std::move(t));
    return all;
}

} // namespace

// For the table veiculo this gives PK_VEICULO.
QString Table::primaryKeyName() const
{
    return "PK_" + name.toUpper();
}

// A linear search that ignores case. It returns nullptr when no column matches, and callers that
// dereference the result rely on the name being defined.
const Column* Table::column(const QString& columnName) const
{
    for (const Column& c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The whole result is upper-cased, so the case of the input does not matter.
// indexName("abastecimento", { "codveiculo", "data" }) gives IX_ABASTECIMENTO_CODVEICULO_DATA.
QString indexName(const QString& table, const QStringList& columns)
{
    return QString("IX_%1_%2").arg(table, columns.join('_')).toUpper();
}

// foreignKeyName("multa", "codveiculo") gives FK_MULTA_CODVEICULO.
QString foreignKeyName(const QString& table, const QString& column)
{
    return QString("FK_%1_%2").arg(table, column).toUpper();
}

// checkName("multa", "valor") gives CK_MULTA_VALOR.
QString checkName(const QString& table, const QString& column)
{
    return QString("CK_%1_%2").arg(table, column).toUpper();
}

// The local static is built once, on the first call; C++ makes that initialisation thread-safe.
// Every later call returns the same vector, so pointers into it never dangle.
const std::vector<Table>& tables()
{
    static const std::vector<Table> all = allTables();
    return all;
}

// A linear search that ignores case and returns nullptr for an unknown name. The upgrade steps
// dereference the result without checking, so the names they pass must be defined here.
const Table* findTable(const QString& name)
{
    for (const Table& t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace tramonel::schema
