/*
 * Writes the registries of a new database. checkEmpty refuses a database that already holds data,
 * and readLookups picks ids from the tables the schema seeds. The make steps then write branches
 * with their gatehouses, banks and accounts, employees with their licences, suppliers, expense
 * items, models and vehicles, each through a BulkInsert. Each step also keeps in-memory records
 * (branches_, accounts_, employees_, suppliers_, models_, vehicles_), and later steps refer to
 * those records by their position. Every random value comes from rng_, so the order of the steps
 * and of the draws inside them decides the output for a given seed.
 */
#include "schema/demo/Generator.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace tramonel::schema::demo {

namespace {

struct LookupRow {
    QVariant id;
    QString name;
};

// Rows of a table the schema seeds; table and columns are our own constants.
std::vector<LookupRow> lookupRows(const data::Database& db, const char* table, const char* id, const char* name)
{
    // Names are upper-cased so the matching in prefer() ignores case. Ordering by id makes
    // prefer's fallback the row with the lowest id.
    QSqlQuery q = db.query(QString("SELECT %1, %2 FROM %3 ORDER BY %1").arg(id, name, table));
    std::vector<LookupRow> rows;
    while (q.next())
        rows.push_back({ q.value(0), q.value(1).toString().toUpper() });
    return rows;
}

// The first row whose name holds one of the words, tried in order; else the first
// row when `anyRow`; else null.
QVariant prefer(const std::vector<LookupRow>& rows, std::initializer_list<const char*> words, bool anyRow = true)
{
    // Word order takes priority over row order: with rows "DIESEL COMUM" and "DIESEL S10" and the
    // words {"S10", ..., "DIESEL"}, the S10 row wins even though it comes second.
    for (const char* w : words)
        for (const auto& r : rows)
            if (r.name.contains(QLatin1String(w)))
                return r.id;
    if (anyRow && !rows.empty())
        return rows.front().id;
    return {};
}

// n decimal digits, so leading zeros are kept.
QString digits(Rng& rng, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar('0' + rng.between(0, 9));
    return s;
}

// Check digit of the Brazilian tax numbers: weighted sum modulo 11.
int checkDigit(const QString& d, const std::vector<int>& weights)
{
    // Reads the first weights.size() characters of d, so d must be at least that long. The second
    // check digit is computed after the first has been appended, giving one more weight. Example:
    // a sum of 162 leaves 162 % 11 = 8, so the digit is 3, while remainders 0 and 1 give 0.
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += d[int(i)].digitValue() * weights[i];
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

void Generator::checkEmpty()
{
    static const char* const tables[] = { "filial", "funcionario", "fornecedor", "item", "portaria", "veiculo",
        "modelo", "banco", "conta", "viagem", "abastecimento", "transacoes" };
    // Runs before the transaction opens. The first table with any row aborts the run, and its name
    // goes into the message in upper case.
    for (const char* t : tables) {
        if (db_.scalar(QString("SELECT COUNT(*) FROM %1").arg(t)).toLongLong() > 0)
            throw data::DbError(QString("O banco de dados já contém dados (tabela %1): os dados de demonstração "
                                        "só podem ser gerados em um banco de dados novo.")
                                    .arg(QString(t).toUpper()));
    }
}

void Generator::readLookups()
{
    const auto fuels = lookupRows(db_, "combustivel", "codcombustival", "combustival");
    diesel_ = prefer(fuels, { "S10", "S-10", "DIESEL" });
    medida_ = prefer(lookupRows(db_, "medida", "codmedida", "unidadedemedida"), { "KM", "QUILOM" });
    const auto owners = lookupRows(db_, "tipoproprietario", "codtipoproprietario", "proprietario");
    ownType_ = prefer(owners, { "PROPRI", "FROTA" });
    // With anyRow false, no match gives null rather than the first row, so a schema without a
    // third-party owner type uses the own-fleet type for both.
    thirdPartyType_ = prefer(owners, { "TERCEIR", "AGREGAD" }, false);
    if (thirdPartyType_.isNull())
        thirdPartyType_ = ownType_;
    const auto types = lookupRows(db_, "tipoveiculo", "codtipoveiculo", "tipoveiculo");
    vehicleType_[0] = prefer(types, { "CAVALO", "TRATOR", "CAMINH" });
    vehicleType_[1] = prefer(types, { "TRUCK", "CAMINH", "CAVALO" });
    const auto groups = lookupRows(db_, "grupodeveiculo", "codgrupoveiculo", "grupo");
    group_[0] = prefer(groups, { "CAVALO", "PESADO", "FROTA" });
    group_[1] = prefer(groups, { "CAMINH", "PESADO", "FROTA" });
    const auto modelTypes = lookupRows(db_, "tipomodelo", "codtipomodelo", "tipomodelo");
    modelType_[0] = prefer(modelTypes, { "CAVALO", "TRATOR", "CAMINH" });
    modelType_[1] = prefer(modelTypes, { "CAMINH", "TRUCK", "CAVALO" });
    centro_ = prefer(lookupRows(db_, "centrodecusto", "codcentrodecusto", "centrodecusto"), { "OPERA", "FROTA" });
    // Diesel is the only lookup that must be found. For the others, prefer falls back to the first
    // row, and the make steps store 0 where a lookup is still null.
    if (diesel_.isNull())
        throw data::DbError(
            "Os combustíveis não estão cadastrados: atualize o esquema do banco de dados antes de gerar "
            "os dados de demonstração.");

    // Operation types with the sign they give an amount.
    QSqlQuery q = db_.query("SELECT id, descricao, op FROM tipooperacaobanco ORDER BY id");
    std::vector<LookupRow> debits, credits;
    // The op column decides the sign: a value containing '-' files the type as a debit, anything
    // else as a credit.
    while (q.next()) {
        LookupRow r { q.value(0), q.value(1).toString().toUpper() };
        (q.value(2).toString().contains('-') ? debits : credits).push_back(r);
    }
    if (debits.empty() || credits.empty())
        throw data::DbError("Os tipos de operação bancária (débito e crédito) não estão cadastrados.");
    // The bool stored with each operation is its debit flag. Writers negate amounts for operations
    // marked true. Each word list ends with general words, and after those prefer falls back to
    // the first debit or credit row.
    ops_[FuelOp] = { prefer(debits, { "ABASTEC", "CARTAO", "DEBITO", "PAGAMENTO" }), true };
    ops_[CreditOp] = { prefer(credits, { "FRETE", "RECEBIMENTO", "DEPOSITO", "CREDITO", "ENTRADA" }), false };
    ops_[SalaryOp] = { prefer(debits, { "SALARIO", "FOLHA", "TRANSFER", "PAGAMENTO" }), true };
    ops_[AdvanceOp] = { prefer(debits, { "ADIANT", "SAQUE", "TRANSFER", "PAGAMENTO" }), true };
    ops_[MaintenanceOp] = { prefer(debits, { "PAGAMENTO", "BOLETO", "DEBITO" }), true };
}

QString Generator::uniqueName(QSet<QString>& used, const std::function<QString()>& make)
{
    // Tries make() as long as the result is taken. From the 22nd attempt on, the count of names
    // already used is appended, which makes a clash unlikely. The returned name is added to used.
    for (int attempt = 0;; ++attempt) {
        QString name = make();
        if (attempt > 20)
            name += QString(" %1").arg(used.size() + 1);
        if (!used.contains(name)) {
            used.insert(name);
            return name;
        }
    }
}

QString Generator::phone(int ddd, bool mobile)
{
    // A mobile number is "DDD-9NNNN-NNNN" with its first block starting between 6000 and 9999, and
    // a landline is "DDD-NNNN-NNNN" with its first block between 2000 and 3999.
    if (mobile)
        return QString("%1-9%2-%3").arg(ddd).arg(rng_.between(6000, 9999)).arg(digits(rng_, 4));
    return QString("%1-%2-%3").arg(ddd).arg(rng_.between(2000, 3999)).arg(digits(rng_, 4));
}

QString Generator::cnpj(int root, int order)
{
    // The 8-digit root and 4-digit order are zero-padded to 12 digits, two check digits make 14,
    // and the result is formatted as NN.NNN.NNN/NNNN-NN. Branches share one root with orders 1, 2,
    // 3…, while each supplier gets its own root with order 1.
    QString d = QString("%1%2").arg(root, 8, 10, QChar('0')).arg(order, 4, 10, QChar('0'));
    d += QChar('0' + checkDigit(d, { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }));
    d += QChar('0' + checkDigit(d, { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }));
    return QString("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

QString Generator::cpf()
{
    // Nine random digits plus two check digits, formatted as NNN.NNN.NNN-NN.
    QString d = digits(rng_, 9);
    d += QChar('0' + checkDigit(d, { 10, 9, 8, 7, 6, 5, 4, 3, 2 }));
    d += QChar('0' + checkDigit(d, { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2 }));
    return QString("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

void Generator::makeBranches()
{
    // 12 vehicles give 3 + 0 = 3 branches, and 200 give 7, which is clamped to the six branch
    // cities.
    const int count = std::clamp(3 + opt_.vehicles / 50, 3, int(branchCities().size()));
    company_ = "TRANSPORTES VALE DO ARAGUAIA LTDA";
    const int root = rng_.between(10000000, 99999999);
    BulkInsert filial(db_, "filial",
        { "codigo", "razaosocial", "fantasia", "cnpj", "cep", "endereco", "numero", "complemento", "bairro", "uf",
            "municipio", "pais", "email", "fone" });
    BulkInsert portaria(db_, "portaria", { "codigoportaria", "codfilial", "portaria" });
    int gatehouse = 0;
    for (int b = 0; b < count; ++b) {
        const City& c = cities()[std::size_t(branchCities()[std::size_t(b)])];
        Branch br;
        br.codigo = b + 1;
        br.city = branchCities()[std::size_t(b)];
        // Branch 0 is the head office (MATRIZ). It always gets two gatehouses, while the other
        // branches get one or two.
        br.fantasia = QString("%1 %2").arg(b == 0 ? "MATRIZ" : "FILIAL", c.name);
        const QString mail = QString(c.name).toLower().remove(' ') + "@valedoaraguaia.com.br";
        filial.add({ br.codigo, company_, br.fantasia, cnpj(root, b + 1), QString("%1-%2").arg(c.cep, digits(rng_, 3)),
            rng_.pick(streets()), rng_.between(10, 4999),
            rng_.chance(0.5) ? QVariant(QString("GALPAO %1").arg(rng_.between(1, 6))) : QVariant(),
            rng_.pick(districts()), c.uf, c.name, "BRASIL", mail, phone(c.ddd, false) });
        const int gates = b == 0 ? 2 : rng_.between(1, 2);
        for (int g = 0; g < gates; ++g) {
            // Gatehouse ids run on across branches, and each branch keeps its own ids for later
            // steps.
            br.gatehouses.push_back(++gatehouse);
            portaria.add({ gatehouse, br.codigo,
                QString("%1 - %2").arg(g == 0 ? "PORTARIA PRINCIPAL" : "PORTARIA PATIO 2", c.name) });
        }
        branches_.push_back(br);
    }
    filial.finish();
    portaria.finish();
}

void Generator::makeBanks()
{
    // Three branches give min(8, 2 + 1) = 3 banks, and six give 5. With at least three branches
    // there are always at least three banks, so branch 0's two accounts are at different banks.
    const int bankCount = std::min(int(banks().size()), 2 + int(branches_.size()) / 2);
    BulkInsert banco(db_, "banco", { "idbanco", "banco" });
    for (int i = 0; i < bankCount; ++i)
        banco.add({ i + 1, banks()[std::size_t(i)] });
    banco.finish();

    BulkInsert conta(db_, "conta", { "idconta", "idbanco", "agencia", "conta", "descricao", "titular" });
    for (std::size_t b = 0; b < branches_.size(); ++b) {
        const int perBranch = b == 0 ? 2 : 1;
        for (int k = 0; k < perBranch; ++k) {
            Account a;
            a.idconta = int(accounts_.size()) + 1;
            // Accounts rotate over the banks: branch 0 uses banks 1 and 2, branch 1 uses bank 2
            // and branch 2 uses bank 3.
            a.idbanco = (int(b) + k) % bankCount + 1;
            const QString agencia = QString("%1-%2").arg(digits(rng_, 4)).arg(digits(rng_, 1));
            const QString numero = QString("%1-%2").arg(rng_.between(10000, 99999)).arg(digits(rng_, 1));
            conta.add(
                { a.idconta, a.idbanco, agencia, numero, QString("AG:%1 CONTA:%2").arg(agencia, numero), company_ });
            // The account's position in accounts_ is recorded before the account is appended, so
            // it equals idconta − 1.
            branches_[b].accounts.push_back(int(accounts_.size()));
            accounts_.push_back(a);
        }
    }
    conta.finish();
}

void Generator::makeEmployees()
{
    BulkInsert funcionario(db_, "funcionario",
        { "matricula", "codfilial", "nome", "cpf", "rg", "oe", "dtnascimento", "endereco", "numero", "bairro",
            "municipio", "uf", "fone", "email", "funcao", "comisao" });
    BulkInsert habilitacao(
        db_, "habilitacao", { "codhabilitacao", "codfuncionario", "categoria", "datavencimento", "oe", "habilitacao" });
    QSet<QString> names;
    int licence = 0;
    // Each call appends one employee, whose matricula is its position in employees_ plus 1. For a
    // driver, it also writes one or two licences and adds the position to the branch's drivers.
    const auto add = [&](std::size_t b, const char* role, bool driver) {
        const City& c = cities()[std::size_t(branches_[b].city)];
        Employee e;
        e.matricula = int(employees_.size()) + 1;
        e.branch = int(b);
        e.driver = driver;
        e.nome = uniqueName(names, [&] {
            return QString("%1 %2 %3")
                .arg(rng_.pick(firstNames()))
                .arg(rng_.pick(surnames()))
                .arg(rng_.pick(surnames()));
        });
        // 16 to 24 halved gives a commission from 8 to 12 in steps of 0.5. Other staff have none,
        // and their column is written as null.
        e.comisao = driver ? rng_.between(16, 24) / 2.0 : 0;
        e.salary = money(driver ? rng_.real(2900, 3600) : rng_.real(2300, 7500));
        const int bornYear = rng_.between(1962, 2002);
        const int bornMonth = rng_.between(1, 12);
        const QDate born(bornYear, bornMonth, rng_.between(1, 28));
        const QString first = e.nome.section(' ', 0, 0).toLower();
        const QString last = e.nome.section(' ', -1).toLower();
        funcionario.add({ e.matricula, branches_[b].codigo, e.nome, cpf(),
            QString("%1.%2.%3-%4").arg(digits(rng_, 2)).arg(digits(rng_, 3)).arg(digits(rng_, 3)).arg(digits(rng_, 1)),
            "SSP", db_.bindable(born), rng_.pick(streets()), rng_.between(1, 2999), rng_.pick(districts()), c.name,
            c.uf, phone(c.ddd, true),
            driver ? QVariant() : QVariant(QString("%1.%2@valedoaraguaia.com.br").arg(first, last)), role,
            driver ? QVariant(e.comisao) : QVariant() });
        if (driver) {
            const int r = rng_.between(1, 10);
            // r from 1 to 7 gives category E, 8 or 9 gives D, and 10 gives C.
            const char* category = r <= 7 ? "E" : r <= 9 ? "D" : "C";
            // Mostly valid; a few expired shortly before the end of the period, as happens.
            const QDate expiry = last_.addDays(rng_.between(-40, 5 * 365));
            const QString uf = QString("DT%1").arg(c.uf);
            // Half of the drivers also have an older licence that expired five years before the
            // current one, so they have two licence rows.
            if (rng_.chance(0.5))
                habilitacao.add(
                    { ++licence, e.matricula, category, db_.bindable(expiry.addYears(-5)), uf, digits(rng_, 11) });
            habilitacao.add({ ++licence, e.matricula, category, db_.bindable(expiry), uf, digits(rng_, 11) });
            branches_[b].drivers.push_back(int(employees_.size()));
        }
        employees_.push_back(e);
    };

    // Uses the same round-robin as makeVehicles (vehicle v goes to branch v % branches), so each
    // branch gets drivers for the vehicles it will hold.
    std::vector<int> vehiclesPerBranch(branches_.size(), 0);
    for (int v = 0; v < opt_.vehicles; ++v)
        ++vehiclesPerBranch[std::size_t(v) % branches_.size()];
    for (std::size_t b = 0; b < branches_.size(); ++b) {
        add(b, b == 0 ? "DIRETOR" : "GERENTE DE FILIAL", false);
        add(b, "AUXILIAR ADMINISTRATIVO", false);
        add(b, "MECANICO", false);
        // 12 vehicles over 3 branches give 4 each and ceil(4 × 1.15) = 5 drivers. A branch with no
        // vehicles still gets one driver, so br.drivers is never empty when makeVehicles takes a
        // modulo of its size.
        const int drivers = std::max(1, int(std::ceil(vehiclesPerBranch[b] * 1.15)));
        for (int d = 0; d < drivers; ++d)
            add(b, "MOTORISTA CARRETEIRO", true);
    }
    funcionario.finish();
    habilitacao.finish();
}

void Generator::makeSuppliers()
{
    const int kinds = int(SupplierKind::COUNT);
    // For each kind and city, this lists positions in suppliers_. Later steps look up stations,
    // workshops and the rest by kind and city.
    suppliersByKindCity_.assign(std::size_t(kinds), std::vector<std::vector<int>>(cities().size()));
    BulkInsert fornecedor(db_, "fornecedor",
        { "idfornec", "razaosocial", "fantasia", "cnpj", "situacao", "cep", "endereco", "cidade", "pais", "uf" });
    QSet<QString> names;
    // The first station of a city stays open: trips and the base always find one.
    const auto add = [&](SupplierKind kind, int city, bool mayClose = true) {
        const City& c = cities()[std::size_t(city)];
        Supplier s;
        s.id = int(suppliers_.size()) + 1;
        s.kind = kind;
        s.city = city;
        // The first fuel station of each city and every toll are always active. Any other supplier
        // is inactive with an 8% chance.
        s.active = !mayClose || kind == SupplierKind::Toll || !rng_.chance(0.08);
        QString fantasia;
        if (kind == SupplierKind::Toll) {
            fantasia = uniqueName(names, [&] { return QString("PEDAGIO %1").arg(rng_.pick(tollOperators())); });
        } else {
            fantasia = uniqueName(names, [&] {
                return QString("%1 %2 - %3")
                    .arg(rng_.pick(supplierPrefixes(kind)))
                    .arg(rng_.pick(supplierSuffixes()))
                    .arg(c.name);
            });
        }
        static const char* const forms[] = { " LTDA", " LTDA", " EIRELI", " S/A", " ME" };
        // The legal name drops the " - CITY" part of the trade name. Toll names have no " - ", so
        // they keep the whole name. LTDA is listed twice, so it is drawn twice as often.
        const QString razao = fantasia.section(" - ", 0, 0) + forms[rng_.between(0, 4)];
        fornecedor.add({ s.id, razao, fantasia, cnpj(rng_.between(10000000, 99999999), 1), s.active ? "A" : "I",
            QString("%1-%2").arg(c.cep, digits(rng_, 3)),
            QString("%1, %2").arg(rng_.pick(streets())).arg(rng_.between(10, 9999)), c.name, "BRASIL", c.uf });
        suppliersByKindCity_[std::size_t(kind)][std::size_t(city)].push_back(int(suppliers_.size()));
        suppliers_.push_back(s);
    };

    const int cityCount = int(cities().size());
    // Fleets of 100 vehicles or more get three stations per city, and the stations after the first
    // may be closed.
    const int extraStations = opt_.vehicles >= 100 ? 2 : 0;
    for (int city = 0; city < cityCount; ++city)
        for (int k = 0; k < 1 + extraStations; ++k)
            add(SupplierKind::FuelStation, city, k > 0);
    // Each branch city gets two workshops and a tyre shop, so maintenance always has a local
    // supplier.
    for (const Branch& b : branches_) {
        add(SupplierKind::Workshop, b.city);
        add(SupplierKind::Workshop, b.city);
        add(SupplierKind::TyreShop, b.city);
    }
    for (int i = 0; i < 10; ++i)
        add(SupplierKind::TyreShop, rng_.between(0, cityCount - 1));
    for (int i = 0; i < 15; ++i)
        add(SupplierKind::Restaurant, rng_.between(0, cityCount - 1));
    for (int i = 0; i < 10; ++i)
        add(SupplierKind::Hotel, rng_.between(0, cityCount - 1));
    for (std::size_t i = 0; i < tollOperators().size(); ++i)
        add(SupplierKind::Toll, rng_.between(0, cityCount - 1));
    fornecedor.finish();
}

void Generator::makeItems()
{
    static const char* const names[] = { "PEDAGIO", "ALIMENTACAO", "HOSPEDAGEM", "BORRACHARIA", "LAVAGEM",
        "CHAPA/DESCARGA", "ESTACIONAMENTO", "BALSA", "MANUTENCAO EM VIAGEM", "OUTROS" };
    BulkInsert item(db_, "item", { "iditem", "item" });
    int id = 0;
    for (const char* n : names) {
        item.add({ ++id, n });
        // Later steps find item ids by these exact names.
        items_[n] = id;
    }
    item.finish();
}

void Generator::makeModels()
{
    std::vector<LookupRow> brands;
    // Brands whose names start with "OUTR" are left out, so models are not assigned to them.
    for (const LookupRow& r : lookupRows(db_, "marca", "codmarca", "marca"))
        if (!r.name.startsWith("OUTR"))
            brands.push_back(r);
    const auto layouts = lookupRows(db_, "layoutveiculo", "codlayout", "descricao");
    BulkInsert modelo(
        db_, "modelo", { "codmodelo", "modelo", "quantidadeestepe", "codtipomodelo", "codmarca", "codlayout" });
    for (std::size_t i = 0; i < models().size(); ++i) {
        const ModelName& m = models()[i];
        Model model;
        model.id = int(i) + 1;
        model.rigid = m.rigid;
        // The model screen stores 0 for a brand, type or layout it did not find.
        QVariant brand = 0;
        QString brandName;
        if (!brands.empty()) {
            // Brands are given out in rotation, so with three brands, models 1, 4, 7 and so on
            // share the first brand.
            brand = brands[i % brands.size()].id;
            brandName = brands[i % brands.size()].name + ' ';
        }
        model.name = QString("%1%2").arg(brandName, m.code);
        // A layout is chosen only if its description contains the axle text, so the first row is
        // never used as a fallback.
        const QVariant layout = prefer(layouts, { m.axles });
        const QVariant type = modelType_[m.rigid ? 1 : 0];
        modelo.add({ model.id, QString("%1 %2").arg(model.name, m.axles), m.rigid ? 1 : rng_.between(1, 2),
            type.isNull() ? QVariant(0) : type, brand, layout.isNull() ? QVariant(0) : layout });
        models_.push_back(model);
    }
    modelo.finish();
}

void Generator::makeVehicles()
{
    BulkInsert veiculo(db_, "veiculo",
        { "codveiculo", "veiculo", "codmodelo", "codgrupo", "codfilial", "codcentrodecusto", "situacao", "codmedida",
            "codcombustivel1", "capacidade1", "codcombustivel2", "capacidade2", "codtipoproprietario",
            "nomeproprietario", "placa", "cidade", "uf", "rntrcantt", "anofabricado", "anomodelo", "renavam", "chassi",
            "codtipo", "cor", "motorizado" });
    QSet<QString> plates, chassis, renavams;
    static const char vin[] = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789";
    static const char* const makers[] = { "9BS", "9BV", "9BM", "9BW", "93Z", "9BF" };
    const auto letter = [&] { return QChar('A' + rng_.between(0, 25)); };
    for (int v = 0; v < opt_.vehicles; ++v) {
        Vehicle veh;
        veh.codveiculo = v + 1;
        // Uses the same v % branches rotation that makeEmployees used to size each branch's
        // drivers.
        veh.branch = v % int(branches_.size());
        const Branch& br = branches_[std::size_t(veh.branch)];
        // The k-th vehicle of a branch gets the branch's k-th driver. For example, with 3
        // branches, vehicle 7 goes to branch 1 and 7 / 3 = 2 selects that branch's third driver.
        // Branches have at least as many drivers as vehicles, so no driver is shared.
        veh.driver = br.drivers[std::size_t(v / int(branches_.size())) % br.drivers.size()];
        const City& c = cities()[std::size_t(br.city)];
        const Model& model = models_[std::size_t(rng_.between(0, int(models_.size()) - 1))];
        const bool rigid = model.rigid;
        veh.model = model.id - 1;
        veh.kmPerLitre = rigid ? rng_.real(3.0, 3.6) : rng_.real(2.3, 2.9);
        const int year = rng_.between(2012, 2026);
        // Older vehicles start with more km: (2027 − year) = 7 and a draw of 100000 give 7 ×
        // 100000 × 0.6 = 420000 km. Fuel readings count on from this value.
        veh.startKm = std::round((2027 - year) * rng_.real(60000, 120000) * 0.6);
        veh.lastFuelKm = veh.startKm;
        // Mercosul plate: three letters, a digit, a letter, two digits.
        veh.placa = uniqueName(plates, [&] {
            return QString("%1%2%3%4%5%6")
                .arg(letter())
                .arg(letter())
                .arg(letter())
                .arg(rng_.between(0, 9))
                .arg(letter())
                .arg(rng_.between(0, 99), 2, 10, QChar('0'));
        });
        const QString chassi = uniqueName(chassis, [&] {
            QString s = makers[rng_.between(0, 5)];
            while (s.size() < 17)
                s += QChar(vin[rng_.between(0, int(sizeof vin) - 2)]);
            return s;
        });
        const QString renavam = uniqueName(renavams, [&] {
            // The first digit is 1 to 9, so the 11-digit number never starts with zero.
            QString s = QString::number(rng_.between(1, 9));
            return s + digits(rng_, 10);
        });
        // About 10% of vehicles are third-party. Those use the third-party owner type and list
        // their assigned driver as the owner.
        const bool own = rng_.chance(0.9);
        // Rigid trucks get a tank of 300 to 500 and tractors 600 to 1000, in steps of 100. The
        // model year is the build year or the year after, capped by the same bound used for the
        // starting km.
        veiculo.add({ veh.codveiculo, QString("%1 %2").arg(rigid ? "CAMINHAO" : "CAVALO MECANICO", model.name),
            model.id, group_[rigid ? 1 : 0], br.codigo, centro_, "ATIVO", medida_, diesel_,
            rigid ? rng_.between(3, 5) * 100 : rng_.between(6, 10) * 100, QVariant(), QVariant(),
            own ? ownType_ : thirdPartyType_, own ? company_ : employees_[std::size_t(veh.driver)].nome, veh.placa,
            c.name, c.uf, digits(rng_, 9), db_.bindable(QDate(year, 1, 1)),
            db_.bindable(QDate(std::min(year + rng_.between(0, 1), 2027), 1, 1)), renavam, chassi,
            vehicleType_[rigid ? 1 : 0], rng_.pick(colours()), 1 });
        vehicles_.push_back(veh);
    }
    veiculo.finish();
}

} // namespace tramonel::schema::demo
