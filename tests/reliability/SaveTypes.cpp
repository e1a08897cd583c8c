/*
 * Defines the multi-statement saves that the reliability runs exercise, the registry rows they
 * refer to, and the SQL checks that must hold however a save was interrupted. Each `SaveType`
 * pairs a setup, which returns the identifier of the row to work on, with the save itself. Both
 * build their values from `k` so that the rows of one save agree with one another, for example
 * trip freight equals the exit odometer and the advance, so a check can spot a save written only
 * in part. `seedRegistries` must run first, because the stores resolve names and codes against
 * those rows. `problems` runs every check, plus SQLite's integrity check and a duplicate-key query
 * per table. `snapshot` hands off to `test::tableRows`.
 */
#include "SaveTypes.h"

#include "data/Rows.h"
#include "finance/TransactionStore.h"
#include "fueling/FuelingStore.h"
#include "people/EmployeeStore.h"
#include "schema/Tables.h"
#include "support/Snapshot.h"
#include "trips/TripStore.h"
#include "upkeep/FineStore.h"
#include "upkeep/MaintenanceStore.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tramonel::reliability {

using data::Database;

namespace {

// These names are shared by `seedRegistries` and the value builders, so every lookup a store makes
// by name finds a seeded row. Several contain apostrophes to exercise quoting.
const QString filial = "MATRIZ D'OESTE";
const QString motorista = "JOAO D'AVILA";
const QString portariaSaida = "PORTARIA NORTE";
const QString portariaEntrada = "PORTARIA D'AREIA";
const QString placa = "ABC1D23";
const QString combustivel = "DIESEL S10 TESTE";
const QString fornecedor = "POSTO D'OURO";
const QString item = "PEDAGIO";
const QString conta = "AG:0001 CONTA:12345";
const QString debito = "PAGAMENTO TESTE";
const QString banco = "BANCO TESTE";
// Matches the `filial` row seeded with code 1.
constexpr qint64 codfilial = 1;

QDate day(int k)
{
    // `k % 300` keeps every date within 300 days of the fixed first day, however large `k` grows.
    // For example, `k` 305 gives day 5.
    return QDate(2026, 1, 1).addDays(k % 300);
}

// Freight, exit odometer and advance all take k: a trip whose three rows disagree was
// saved in part.
trips::TripValues tripValues(int k)
{
    trips::TripValues v;
    v.codfilial = codfilial;
    v.placa = placa;
    v.motorista = motorista;
    v.rota = QString("ROTA %1").arg(k);
    v.situacao = trips::situacaoAberto;
    v.obs = "CARGA D'AGUA";
    v.vlfrete = k;
    v.dataAdiantamento = day(k);
    v.valorAdiantamento = k;
    v.obsAdiantamento = "ADIANTAMENTO";
    v.dataSaida = day(k);
    v.kmSaida = k;
    v.portariaSaida = portariaSaida;
    // Entry is one day and one kilometre after the exit.
    v.dataEntrada = day(k + 1);
    v.kmEntrada = k + 1;
    v.portariaEntrada = portariaEntrada;
    return v;
}

// When booked, the seeded account and debit operation are filled in, so the store also writes a
// bank transaction. The checks then expect that transaction's value to be minus `valortotal`, that
// is `-k`.
fueling::Fueling fuelingValues(int k, bool booked)
{
    fueling::Fueling f;
    f.filial = filial;
    f.placa = placa;
    f.data = day(k);
    f.hodometro = k;
    f.combustivel = combustivel;
    f.qtde = 10;
    f.valortotal = k;
    f.fornecedor = fornecedor;
    f.funcionario = motorista;
    f.numdoc = k;
    if (booked) {
        f.conta = conta;
        f.operacao = debito;
    }
    return f;
}

// Both lines cost k + 1 (a paid order is never free), the odometer reads as much: an order
// whose lines disagree with it was saved in part.
upkeep::MaintenanceOrder orderValues(int k, bool booked)
{
    // The checks count lines whose unit price equals the odometer, expecting 2, and expect the
    // transaction to equal minus the sum of quantity times unit price.
    const double v = k + 1;
    upkeep::MaintenanceOrder o;
    // Vehicle 5, supplier 3, account 4 and operation 901 are the rows seeded in `seedRegistries`.
    o.codveiculo = 5;
    o.codfilial = codfilial;
    o.dataentrada = day(k);
    o.hodometro = v;
    o.codfornec = 3;
    o.descricao = QString("OFICINA D'AGUA %1").arg(k);
    o.itens = { { "MAO DE OBRA", std::nullopt, 1, v }, { "PECA", 1, 2, v } };
    if (booked) {
        o.idconta = 4;
        o.idoperacao = 901;
    }
    return o;
}

// Always booked, so every new order carries a bank transaction for the checks to compare.
qint64 saveNewOrder(const Database& db, int k)
{
    return upkeep::MaintenanceStore(db).insert(orderValues(k, true));
}

// A fine of k + 1 paid in full: a transaction of another amount was saved apart from it.
upkeep::Fine fineValues(int k, bool paid)
{
    // Employee 7 is the seeded driver. A paid fine's transaction must equal `-(k + 1)` and fall on
    // `datapagamento`, which is `k + 20` days.
    upkeep::Fine f;
    f.codveiculo = 5;
    f.codfilial = codfilial;
    f.datainfracao = QDateTime(day(k), QTime(10, 15));
    f.local = QString("RODOVIA D'OESTE KM %1").arg(k);
    f.gravidade = "MÉDIA";
    f.valor = k + 1;
    f.datanotificacao = day(k + 10);
    f.codfuncionario = 7;
    f.situacao = upkeep::fineNamed;
    if (paid) {
        f.situacao = upkeep::finePaid;
        f.datapagamento = day(k + 20);
        f.idconta = 4;
        f.idoperacao = 901;
    }
    return f;
}

qint64 saveNewFine(const Database& db, int k)
{
    // `std::nullopt` as the identifier makes `save` insert, and the result carries the new
    // `idmulta`.
    return upkeep::FineStore(db).save(std::nullopt, fineValues(k, true)).idmulta;
}

// The licence carries the employee's CPF: a licence under another employee's number
// shows as a disagreement.
qint64 saveNewEmployee(const Database& db, int k)
{
    people::Employee e;
    e.codfilial = codfilial;
    e.nome = QString("MOTORISTA D'ALVA %1").arg(k);
    e.funcao = "MOTORISTA NOVO"; // what the checks know these employees by: the seeded driver has no licence
    // Pads `k` to eleven digits, for example 42 gives "00000000042". That makes each CPF distinct
    // per `k`, and the licence number copies it.
    e.cpf = QString::number(k).rightJustified(11, '0');
    e.dtnascimento = day(k).addYears(-30);
    e.comisao = 5;
    people::Licence l;
    l.categoria = "E";
    l.datavencimento = day(k).addYears(5);
    l.habilitacao = e.cpf;
    return people::EmployeeStore(db).insertWithLicence(e, l).matricula;
}

qint64 saveNewTransaction(const Database& db, int k)
{
    finance::Transaction t;
    // The branch is given as code and name joined by a dash, for example "1-MATRIZ D'OESTE".
    t.filial = QString("%1-%2").arg(codfilial).arg(filial);
    t.banco = banco;
    t.conta = conta;
    t.operacao = debito;
    t.tipoPessoa = "FORNECEDOR";
    // Recipient 3 with type "FORNECEDOR" is the seeded supplier.
    t.iddestinatario = 3;
    t.valor = k;
    t.descricao = QString("pagamento d'agua %1").arg(k);
    return finance::TransactionStore(db).insert(t, QDateTime(day(k), QTime(8, 30)));
}

qint64 lowest(const Database& db, const QString& table, const QString& column)
{
    // MIN over an empty table yields NULL, which becomes 0. The setups read 0 as "nothing yet" and
    // create a row instead.
    const QVariant v = db.scalar(QString("SELECT MIN(%1) FROM %2").arg(column, table));
    return v.isNull() ? 0 : v.toLongLong();
}

// A trip with everything a trip can hold: movement, advance, an expense and a fueling
// with its bank transaction.
qint64 fullTrip(const Database& db, int k)
{
    // Fills every child table a trip owns (movement, advance, expense, and a fueling with its
    // transaction), so the "resto de viagem excluída" check covers them all after a removal.
    const trips::TripStore store(db);
    const qint64 id = store.insert(store.nextNumber(), tripValues(k), trips::AdvanceAction::FullRow).idviagem;
    store.insertExpense(id, { day(k), item, 1, double(k), fornecedor, false });
    fueling::Fueling f = fuelingValues(k, true);
    // Links the fueling to the trip, so removing the trip must also remove the fueling and its
    // transaction.
    f.idviagem = id;
    f.codfilial = codfilial;
    fueling::FuelingStore(db).insert(f);
    return id;
}

// Renders each row as its fields joined by '|', spelling out NULL so that it differs from an empty
// string, and prefixes each line so it names its check.
QStringList rowsAsText(const Database& db, const QString& sql, const QString& prefix)
{
    QStringList out;
    QSqlQuery q = db.query(sql);
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << (q.isNull(i) ? QString("NULL") : q.value(i).toString());
        out << prefix + fields.join('|');
    }
    return out;
}

// Each check is a statement whose rows are what is wrong.
struct Check {
    // Label printed before each offending row.
    const char* what;
    const char* sql;
};

// For fuelings an absent account is read as 0, while for orders and fines it is NULL, as the CASE
// expressions show. The employee checks look only at `funcao` 'MOTORISTA NOVO'.
const Check checks[] = {
    { "viagem sem movimento",
        "SELECT v.idviagem FROM viagem v WHERE (SELECT COUNT(*) FROM movimentaportaria m "
        "WHERE m.idviagem = v.idviagem) <> 1" },
    { "viagem sem adiantamento",
        "SELECT v.idviagem FROM viagem v WHERE (SELECT COUNT(*) FROM adiantamento a "
        "WHERE a.idviagem = v.idviagem) <> 1" },
    { "viagem gravada em parte",
        "SELECT v.idviagem, v.vlfrete, m.kmsaida, a.valoradiantamento FROM viagem v "
        "JOIN movimentaportaria m ON m.idviagem = v.idviagem JOIN adiantamento a ON a.idviagem = v.idviagem "
        "WHERE m.kmsaida <> v.vlfrete OR a.valoradiantamento <> v.vlfrete" },
    { "resto de viagem excluída",
        "SELECT 'movimentaportaria', idviagem FROM movimentaportaria WHERE idviagem NOT IN (SELECT idviagem FROM "
        "viagem) "
        "UNION ALL SELECT 'adiantamento', idviagem FROM adiantamento WHERE idviagem NOT IN (SELECT idviagem FROM "
        "viagem) "
        "UNION ALL SELECT 'despesa', idviagem FROM despesa WHERE idviagem NOT IN (SELECT idviagem FROM viagem) "
        "UNION ALL SELECT 'abastecimento', idviagem FROM abastecimento WHERE idviagem IS NOT NULL "
        "AND idviagem NOT IN (SELECT idviagem FROM viagem) "
        "UNION ALL SELECT 'transacoes', idviagem FROM transacoes WHERE idviagem IS NOT NULL "
        "AND idviagem NOT IN (SELECT idviagem FROM viagem)" },
    { "abastecimento com transação errada",
        "SELECT a.idabs, (SELECT COUNT(*) FROM transacoes t WHERE t.idabs = a.idabs) FROM abastecimento a "
        "WHERE (SELECT COUNT(*) FROM transacoes t WHERE t.idabs = a.idabs) "
        "<> CASE WHEN a.idconta <> 0 AND a.idoperacao <> 0 THEN 1 ELSE 0 END" },
    { "transação diferente do abastecimento",
        "SELECT a.idabs, a.valortotal, t.valor FROM abastecimento a JOIN transacoes t ON t.idabs = a.idabs "
        "WHERE t.valor <> -a.valortotal" },
    { "transação de abastecimento inexistente",
        "SELECT t.idtransacoes FROM transacoes t WHERE t.idabs IS NOT NULL "
        "AND t.idabs NOT IN (SELECT idabs FROM abastecimento)" },
    { "ordem com transação errada",
        "SELECT m.idmanutencao, (SELECT COUNT(*) FROM transacoes t WHERE t.idmanutencao = m.idmanutencao) "
        "FROM manutencao m WHERE (SELECT COUNT(*) FROM transacoes t WHERE t.idmanutencao = m.idmanutencao) "
        "<> CASE WHEN m.idconta IS NOT NULL AND m.idoperacao IS NOT NULL THEN 1 ELSE 0 END" },
    { "ordem gravada em parte",
        "SELECT m.idmanutencao FROM manutencao m WHERE (SELECT COUNT(*) FROM manutencaoitem i "
        "WHERE i.idmanutencao = m.idmanutencao AND i.valorunitario = m.hodometro) <> 2" },
    { "transação diferente da ordem",
        "SELECT m.idmanutencao, t.valor FROM manutencao m JOIN transacoes t ON t.idmanutencao = m.idmanutencao "
        "WHERE t.valor <> -(SELECT SUM(i.qtde * i.valorunitario) FROM manutencaoitem i "
        "WHERE i.idmanutencao = m.idmanutencao)" },
    { "resto de ordem excluída",
        "SELECT 'manutencaoitem', idmanutencao FROM manutencaoitem WHERE idmanutencao NOT IN "
        "(SELECT idmanutencao FROM manutencao) "
        "UNION ALL SELECT 'transacoes', idmanutencao FROM transacoes WHERE idmanutencao IS NOT NULL "
        "AND idmanutencao NOT IN (SELECT idmanutencao FROM manutencao)" },
    { "multa com transação errada",
        "SELECT m.idmulta, (SELECT COUNT(*) FROM transacoes t WHERE t.idmulta = m.idmulta) "
        "FROM multa m WHERE (SELECT COUNT(*) FROM transacoes t WHERE t.idmulta = m.idmulta) "
        "<> CASE WHEN m.idconta IS NOT NULL AND m.idoperacao IS NOT NULL THEN 1 ELSE 0 END" },
    { "transação diferente da multa",
        "SELECT m.idmulta, m.valor, t.valor FROM multa m JOIN transacoes t ON t.idmulta = m.idmulta "
        "WHERE t.valor <> -m.valor OR t.data <> m.datapagamento" },
    { "resto de multa excluída",
        "SELECT idmulta FROM transacoes WHERE idmulta IS NOT NULL AND idmulta NOT IN (SELECT idmulta FROM multa)" },
    { "funcionário sem sua habilitação",
        "SELECT f.matricula, (SELECT COUNT(*) FROM habilitacao h WHERE h.codfuncionario = f.matricula) "
        "FROM funcionario f WHERE f.funcao = 'MOTORISTA NOVO' "
        "AND (SELECT COUNT(*) FROM habilitacao h WHERE h.codfuncionario = f.matricula) <> 1" },
    { "habilitação de outro funcionário",
        "SELECT h.codhabilitacao, h.habilitacao, f.cpf FROM habilitacao h "
        "JOIN funcionario f ON f.matricula = h.codfuncionario "
        "WHERE f.funcao = 'MOTORISTA NOVO' AND h.habilitacao <> f.cpf" },
    { "habilitação sem funcionário",
        "SELECT h.codhabilitacao FROM habilitacao h WHERE h.codfuncionario NOT IN (SELECT matricula FROM "
        "funcionario)" },
    // Every name the saves use exists, so a manual transaction has all of them and the
    // sign of its operation.
    { "transação incompleta",
        "SELECT t.idtransacoes, t.valor, o.op FROM transacoes t "
        "LEFT JOIN tipooperacaobanco o ON o.id = t.tipooperacao WHERE t.idabs IS NULL AND (o.id IS NULL "
        "OR t.filial = 0 OR t.banco = 0 OR t.conta = 0 OR t.tipodestinatario IS NULL OR t.data IS NULL "
        "OR t.descricao IS NULL OR (o.op = '-' AND t.valor >= 0) OR (o.op = '+' AND t.valor <= 0))" },
};

} // namespace

const std::vector<SaveType>& saveTypes()
{
    // Built once on the first call and kept, so the references and pointers handed out stay valid.
    // The "-nova" entries need no subject and return 0. The "-alterada" entries reuse the lowest
    // existing row, or create one. The "-excluida" entries create a fresh row each time, because
    // the previous one was removed.
    static const std::vector<SaveType> types {
        { "viagem-nova", [](const Database&, int) { return qint64(0); },
            [](const Database& db, qint64, int k) { saveNewTrip(db, k); } },
        { "viagem-alterada",
            [](const Database& db, int k) {
                // Reusing one trip means repeated runs keep rewriting the same rows, which tests
                // update rather than insert.
                const qint64 id = lowest(db, "viagem", "idviagem");
                return id ? id : fullTrip(db, k);
            },
            [](const Database& db, qint64 id, int k) { trips::TripStore(db).update(id, tripValues(k)); } },
        { "viagem-excluida", [](const Database& db, int k) { return fullTrip(db, k); },
            [](const Database& db, qint64 id, int) { trips::TripStore(db).remove(id); } },
        { "abastecimento-novo", [](const Database&, int) { return qint64(0); },
            [](const Database& db, qint64, int k) { saveNewFueling(db, k); } },
        // Every third save leaves the account out, so the bank transaction is created,
        // rewritten and removed in turn.
        { "abastecimento-alterado",
            [](const Database& db, int k) {
                const qint64 id = lowest(db, "abastecimento", "idabs");
                return id ? id : saveNewFueling(db, k);
            },
            [](const Database& db, qint64 id, int k) {
                // Taking `k` 5, 6, 7 in turn, the save is booked, then unbooked so the transaction
                // is removed, then booked so it is created again.
                fueling::FuelingStore(db).update(id, fuelingValues(k, k % 3 != 0));
            } },
        { "manutencao-nova", [](const Database&, int) { return qint64(0); },
            [](const Database& db, qint64, int k) { saveNewOrder(db, k); } },
        // As with fuelings, every third save leaves the account out.
        { "manutencao-alterada",
            [](const Database& db, int k) {
                const qint64 id = lowest(db, "manutencao", "idmanutencao");
                return id ? id : saveNewOrder(db, k);
            },
            [](const Database& db, qint64 id, int k) {
                // Orders follow the same three-step cycle of booking as fuelings.
                upkeep::MaintenanceStore(db).update(id, orderValues(k, k % 3 != 0));
            } },
        { "manutencao-excluida", [](const Database& db, int k) { return saveNewOrder(db, k); },
            [](const Database& db, qint64 id, int) { upkeep::MaintenanceStore(db).remove(id); } },
        { "multa-nova", [](const Database&, int) { return qint64(0); },
            [](const Database& db, qint64, int k) { saveNewFine(db, k); } },
        // Every third save is unpaid, so the bank transaction is created, rewritten and
        // removed in turn.
        { "multa-alterada",
            [](const Database& db, int k) {
                const qint64 id = lowest(db, "multa", "idmulta");
                return id ? id : saveNewFine(db, k);
            },
            [](const Database& db, qint64 id, int k) { upkeep::FineStore(db).save(id, fineValues(k, k % 3 != 0)); } },
        { "multa-excluida", [](const Database& db, int k) { return saveNewFine(db, k); },
            [](const Database& db, qint64 id, int) { upkeep::FineStore(db).remove(id); } },
        { "funcionario-novo", [](const Database&, int) { return qint64(0); },
            [](const Database& db, qint64, int k) { saveNewEmployee(db, k); } },
        // One INSERT, but after the name lookups and the new number, in one transaction.
        // Its update is the same lookups and one UPDATE: nothing this entry does not test.
        { "transacao-nova", [](const Database&, int) { return qint64(0); },
            [](const Database& db, qint64, int k) { saveNewTransaction(db, k); } },
    };
    return types;
}

const SaveType* saveType(const QString& name)
{
    // A linear search by name that returns null for an unknown name. The pointer refers into the
    // kept vector.
    for (const SaveType& t : saveTypes())
        if (t.name == name)
            return &t;
    return nullptr;
}

qint64 saveNewTrip(const Database& db, int k)
{
    // The trip screen shows the next number when it opens and saves under it.
    const trips::TripStore store(db);
    // `nextNumber` is read before `insert`, so concurrent callers can race for the same number,
    // which the contention run exercises.
    return store.insert(store.nextNumber(), tripValues(k), trips::AdvanceAction::FullRow).idviagem;
}

qint64 saveNewFueling(const Database& db, int k)
{
    return fueling::FuelingStore(db).insert(fuelingValues(k, true)).idabs;
}

void seedRegistries(const Database& db)
{
    // Binds the name to `:n`, so the apostrophes are passed as data rather than as SQL text.
    const auto run = [&](const char* sql, const QString& name) { db.exec(sql, { { ":n", name } }); };
    run("INSERT INTO filial (codigo, fantasia) VALUES (1, :n)", filial);
    run("INSERT INTO funcionario (matricula, codfilial, nome, comisao) VALUES (7, 1, :n, 10.5)", motorista);
    run("INSERT INTO portaria (codigoportaria, codfilial, portaria) VALUES (1, 1, :n)", portariaSaida);
    run("INSERT INTO portaria (codigoportaria, codfilial, portaria) VALUES (2, 1, :n)", portariaEntrada);
    run("INSERT INTO item (iditem, item) VALUES (1, :n)", item);
    run("INSERT INTO fornecedor (idfornec, fantasia, situacao) VALUES (3, :n, 'A')", fornecedor);
    run("INSERT INTO veiculo (codveiculo, veiculo, placa) VALUES (5, 'CAVALO 01', :n)", placa);
    run("INSERT INTO combustivel (codcombustival, combustival) VALUES (901, :n)", combustivel);
    run("INSERT INTO banco (idbanco, banco) VALUES (3, :n)", banco);
    run("INSERT INTO conta (idconta, idbanco, descricao) VALUES (4, 3, :n)", conta);
    run("INSERT INTO tipooperacaobanco (id, descricao, op) VALUES (901, :n, '-')", debito);
}

QStringList problems(const Database& db)
{
    QStringList out;
    // `integrity_check` exists only on SQLite. It returns the single row "ok" when the file is
    // sound, and any other rows are joined into one problem line.
    if (db.engine() == data::Engine::Sqlite) {
        const QStringList integrity = rowsAsText(db, "PRAGMA integrity_check", {});
        if (integrity != QStringList { "ok" })
            out << "integrity_check: " + integrity.join("; ");
    }
    // Each check adds one line per offending row, so a clean database adds nothing.
    for (const Check& c : checks)
        out << rowsAsText(db, c.sql, QString(c.what) + ": ");
    // For every table that declares a key, reports each key value stored more than once, together
    // with its count.
    for (const schema::Table& t : schema::tables())
        if (!t.key.isEmpty())
            out << rowsAsText(db,
                QString("SELECT %1, COUNT(*) FROM %2 GROUP BY %1 HAVING COUNT(*) > 1").arg(t.key, t.name),
                QString("identificador repetido em %1: ").arg(t.name));
    return out;
}

QStringList snapshot(const Database& db)
{
    // Delegates to the shared test helper, so comparing the snapshot before and after a save shows
    // whether anything changed.
    return test::tableRows(db);
}

} // namespace tramonel::reliability
