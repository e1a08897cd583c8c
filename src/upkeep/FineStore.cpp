/*
 * Stores traffic fines in the multa table and keeps each fine's bank transaction in step with it.
 * save runs under saveWithRetry. It takes a new id or uses the given one, inserts or updates, then
 * lets LinkedTransactions (linked by idmulta) add, change or drop the payment. get reads a fine
 * back, names looks up the names it refers to, and remove drops the transaction and the fine
 * together. pointsOf adds up each driver's points over the last 12 months in SQL, using a CASE
 * built from the same gravity table as gravityPoints. listStatement and tripsOnStatement build the
 * queries for the fine list and the trips on an infraction day.
 */
#include "upkeep/FineStore.h"

#include "data/Rows.h"
#include "upkeep/UpkeepValues.h"

namespace tramonel::upkeep {

namespace {

// Transaction description: the fine's id, then the vehicle's plate.
const char* const payment = "MULTA %1 %2";
const char* const gravissima = "GRAVÍSSIMA";

// The points of m.gravidade, from the one table of gravities.
QString pointsCase()
{
    // Builds " WHEN 'LEVE' THEN 3 …" from fineGravities and gravityPoints, so SQL and C++ score
    // alike. An unknown gravity scores 0 in both.
    QString sql = "CASE m.gravidade";
    for (const QString& g : fineGravities())
        sql += QString(" WHEN '%1' THEN %2").arg(g).arg(gravityPoints(g));
    return sql + " ELSE 0 END";
}

QVariant dateTimeOrNull(const QDateTime& dt)
{
    return dt.isValid() ? QVariant(dt) : QVariant();
}

} // namespace

const QStringList& fineGravities()
{
    static const QStringList gravities { "LEVE", "MÉDIA", "GRAVE", gravissima };
    return gravities;
}

const QStringList& fineStatuses()
{
    static const QStringList statuses { fineToName, fineNamed, finePaid, fineAppealed, fineCancelled };
    return statuses;
}

int gravityPoints(const QString& gravidade)
{
    // Index-aligned with fineGravities: "GRAVE" is index 2, so 5 points. A gravity not in the
    // table gives 0.
    static const int points[] = { 3, 4, 5, 7 };
    const qsizetype i = fineGravities().indexOf(gravidade);
    return i < 0 ? 0 : points[i];
}

QDate Fine::prazoIndicacao() const
{
    // No notification date means no naming deadline.
    return datanotificacao.isValid() ? datanotificacao.addDays(namingDays) : QDate();
}

double Fine::amountPaid() const
{
    // The discount counts only when there is a discount value, a discount date and a payment made
    // on or before that date. Otherwise the full valor is paid.
    if (valordesconto && datadesconto.isValid() && datapagamento.isValid() && datapagamento <= datadesconto)
        return *valordesconto;
    return valor;
}

bool DriverPoints::suspended() const
{
    // Two or more gravíssimas lower the limit to 20 and one lowers it to 30; otherwise it is 40.
    // So 25 points with two gravíssimas is suspended, and with one it is not.
    const int limit = gravissimas >= 2 ? 20 : gravissimas == 1 ? 30 : 40;
    return points >= limit;
}

QString pointsText(const DriverPoints& p)
{
    QString text = QString("%1 ponto(s) nos últimos 12 meses, %2 gravíssima(s)").arg(p.points).arg(p.gravissimas);
    if (p.suspended())
        text += " — LIMITE DE SUSPENSÃO ATINGIDO";
    return text;
}

QDateTime storedDateTime(const QVariant& value)
{
    // NULL gives an invalid QDateTime. Text is cut to its first 19 characters, so a trailing
    // fraction of a second or zone does not stop the "yyyy-MM-dd HH:mm:ss" parse.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return QDateTime::fromString(value.toString().left(19), "yyyy-MM-dd HH:mm:ss");
}

FineStore::FineStore(const data::Database& db, finance::NextId nextId)
    : db_(db)
    , nextId_(std::move(nextId))
{
}

finance::LinkedTransactions FineStore::bankBook() const
{
    // Transactions are tied to fines through their idmulta column.
    return finance::LinkedTransactions(db_, "idmulta", nextId_);
}

finance::LinkedTransaction FineStore::transaction(qint64 id, const Fine& f) const
{
    // Amount from amountPaid, dated on the payment day. The plate is read from veiculo each time,
    // for the description.
    finance::LinkedTransaction t;
    t.filial = orNull(f.codfilial);
    t.payFrom(db_, f.idconta, f.idoperacao);
    t.amount = f.amountPaid();
    t.data = f.datapagamento;
    const QString placa
        = db_.scalar("SELECT placa FROM veiculo WHERE codveiculo = :id", { { ":id", f.codveiculo } }).toString();
    t.descricao = QString(payment).arg(id).arg(placa);
    t.idviagem = orNull(f.idviagem);
    return t;
}

void FineStore::write(qint64 id, const Fine& f, bool isNew) const
{
    // One set of parameters serves both the insert and the update. Optional ids go through orNull,
    // and descontamotorista is stored as "S" or "N", which get reads back.
    const data::Params params { { ":id", id }, { ":codveiculo", f.codveiculo }, { ":codfilial", orNull(f.codfilial) },
        { ":datainfracao", dateTimeOrNull(f.datainfracao) }, { ":local", f.local }, { ":cidade", f.cidade },
        { ":uf", f.uf }, { ":codigoinfracao", f.codigoinfracao }, { ":descricao", f.descricao },
        { ":gravidade", f.gravidade }, { ":valor", f.valor }, { ":datanotificacao", f.datanotificacao },
        { ":datavencimento", f.datavencimento }, { ":valordesconto", orNull(f.valordesconto) },
        { ":datadesconto", f.datadesconto }, { ":prazoindicacao", f.prazoIndicacao() }, { ":situacao", f.situacao },
        { ":codfuncionario", orNull(f.codfuncionario) }, { ":idviagem", orNull(f.idviagem) },
        { ":descontamotorista", QString(f.descontamotorista ? "S" : "N") }, { ":datapagamento", f.datapagamento },
        { ":idconta", orNull(f.idconta) }, { ":idoperacao", orNull(f.idoperacao) } };
    if (isNew) {
        db_.exec("INSERT INTO multa (idmulta, codveiculo, codfilial, datainfracao, local, cidade, uf, codigoinfracao,"
                 " descricao, gravidade, valor, datanotificacao, datavencimento, valordesconto, datadesconto,"
                 " prazoindicacao, situacao, codfuncionario, idviagem, descontamotorista, datapagamento, idconta,"
                 " idoperacao) VALUES (:id, :codveiculo, :codfilial, :datainfracao, :local, :cidade, :uf,"
                 " :codigoinfracao, :descricao, :gravidade, :valor, :datanotificacao, :datavencimento,"
                 " :valordesconto, :datadesconto, :prazoindicacao, :situacao, :codfuncionario, :idviagem,"
                 " :descontamotorista, :datapagamento, :idconta, :idoperacao)",
            params);
        return;
    }
    // No row updated means the fine was deleted meanwhile, which is reported as an error.
    if (db_.exec("UPDATE multa SET codveiculo = :codveiculo, codfilial = :codfilial, datainfracao = :datainfracao,"
                 " local = :local, cidade = :cidade, uf = :uf, codigoinfracao = :codigoinfracao,"
                 " descricao = :descricao, gravidade = :gravidade, valor = :valor,"
                 " datanotificacao = :datanotificacao, datavencimento = :datavencimento,"
                 " valordesconto = :valordesconto, datadesconto = :datadesconto, prazoindicacao = :prazoindicacao,"
                 " situacao = :situacao, codfuncionario = :codfuncionario, idviagem = :idviagem,"
                 " descontamotorista = :descontamotorista, datapagamento = :datapagamento, idconta = :idconta,"
                 " idoperacao = :idoperacao WHERE idmulta = :id",
            params)
        == 0)
        throw data::DbError(QString("A multa %1 não existe mais.").arg(id));
}

SavedFine FineStore::save(std::optional<qint64> idmulta, const Fine& fine) const
{
    // The id is drawn inside the body, so each run of it draws its own.
    return data::saveWithRetry(db_, [&] {
        SavedFine saved;
        saved.idmulta = idmulta ? *idmulta : nextId_(db_, "multa", "idmulta");
        write(saved.idmulta, fine, !idmulta);
        const finance::LinkedTransactions book = bankBook();
        // Checked before keepInStep, to tell a transaction this save creates from one that already
        // existed.
        const bool had = idmulta && book.exists(saved.idmulta);
        book.keepInStep(saved.idmulta, fine.booksTransaction(), transaction(saved.idmulta, fine));
        // idtransacoes is read only when this save created the transaction; otherwise it stays at
        // SavedFine's default.
        if (fine.booksTransaction() && !had)
            saved.idtransacoes
                = db_.scalar("SELECT idtransacoes FROM transacoes WHERE idmulta = :id", { { ":id", saved.idmulta } })
                      .toLongLong();
        return saved;
    });
}

std::optional<Fine> FineStore::get(qint64 idmulta) const
{
    const data::Rows r = data::Rows::fetch(db_,
        "SELECT codveiculo, codfilial, datainfracao, local, cidade, uf, codigoinfracao, descricao, gravidade, valor,"
        " datanotificacao, datavencimento, valordesconto, datadesconto, situacao, codfuncionario, idviagem,"
        " descontamotorista, datapagamento, idconta, idoperacao FROM multa WHERE idmulta = :id",
        { { ":id", idmulta } });
    if (r.isEmpty())
        return std::nullopt;
    Fine f;
    f.codveiculo = r.id(0, "codveiculo").value_or(0);
    f.codfilial = r.id(0, "codfilial");
    f.datainfracao = storedDateTime(r.value(0, "datainfracao"));
    f.local = r.text(0, "local");
    f.cidade = r.text(0, "cidade");
    f.uf = r.text(0, "uf");
    f.codigoinfracao = r.text(0, "codigoinfracao");
    f.descricao = r.text(0, "descricao");
    f.gravidade = r.text(0, "gravidade");
    f.valor = r.number(0, "valor").value_or(0);
    f.datanotificacao = r.date(0, "datanotificacao");
    f.datavencimento = r.date(0, "datavencimento");
    f.valordesconto = r.number(0, "valordesconto");
    f.datadesconto = r.date(0, "datadesconto");
    f.situacao = r.text(0, "situacao");
    f.codfuncionario = r.id(0, "codfuncionario");
    f.idviagem = r.id(0, "idviagem");
    f.descontamotorista = r.text(0, "descontamotorista") == "S";
    f.datapagamento = r.date(0, "datapagamento");
    f.idconta = r.id(0, "idconta");
    f.idoperacao = r.id(0, "idoperacao");
    return f;
}

void FineStore::remove(qint64 idmulta) const
{
    // Both deletes sit in one transaction: the bank entry goes first, then the fine, and neither
    // stays without the other.
    data::Transaction tx(db_);
    bankBook().remove(idmulta);
    db_.exec("DELETE FROM multa WHERE idmulta = :id", { { ":id", idmulta } });
    tx.commit();
}

FineNames FineStore::names(const Fine& f) const
{
    // A missing id gives an empty name without a query.
    const auto name = [this](const char* sql, const std::optional<qint64>& id) {
        return id ? db_.scalar(sql, { { ":id", *id } }).toString() : QString();
    };
    FineNames n;
    // codveiculo 0 counts as no vehicle.
    n.placa = name("SELECT placa FROM veiculo WHERE codveiculo = :id",
        f.codveiculo ? std::optional<qint64>(f.codveiculo) : std::nullopt);
    n.filial = name("SELECT fantasia FROM filial WHERE codigo = :id", f.codfilial);
    n.motorista = name("SELECT nome FROM funcionario WHERE matricula = :id", f.codfuncionario);
    n.conta = name("SELECT descricao FROM conta WHERE idconta = :id", f.idconta);
    n.operacao = name("SELECT descricao FROM tipooperacaobanco WHERE id = :id", f.idoperacao);
    return n;
}

data::ListStatement FineStore::tripsOnStatement(const QString& placa, const QDate& day, const QDate& today)
{
    // Movements keep dates only: a trip returning on the day and the next leaving on it
    // both cover it. Through the trips' index by plate, then each trip's movement.
    data::ListStatement s;
    // A trip covers the day when it left before the next day and came back on or after the day. A
    // trip still out (no dataentrada) counts as back today, so it covers every day from its exit
    // to today.
    s.sql = "SELECT v.idviagem, v.codfunc, fu.nome, m.datasaida, m.dataentrada FROM viagem v"
            " JOIN movimentaportaria m ON m.idviagem = v.idviagem"
            " LEFT JOIN funcionario fu ON fu.matricula = v.codfunc"
            " WHERE v.placa = :placa AND m.datasaida < :depois AND COALESCE(m.dataentrada, :hoje) >= :dia"
            " ORDER BY m.datasaida, v.idviagem";
    s.params = { { ":placa", placa }, { ":depois", day.addDays(1) }, { ":hoje", today }, { ":dia", day } };
    return s;
}

std::vector<TripOnDay> FineStore::tripsOn(const QString& placa, const QDate& day, const QDate& today) const
{
    const data::ListStatement s = tripsOnStatement(placa, day, today);
    const data::Rows r = data::Rows::fetch(db_, s.sql, s.params);
    std::vector<TripOnDay> trips;
    for (int i = 0; i < r.count(); ++i)
        trips.push_back({ r.id(i, 0).value_or(0), r.id(i, 1), r.text(i, 2), r.date(i, 3), r.date(i, 4) });
    return trips;
}

QHash<qint64, DriverPoints> FineStore::pointsOf(const QDate& today, std::optional<qint64> codfuncionario) const
{
    // Counts infractions from 12 months before today up to the end of today (< today + 1), leaving
    // out cancelled fines.
    QString sql = QString("SELECT m.codfuncionario, SUM(%1),"
                          " SUM(CASE WHEN m.gravidade = :gravissima THEN 1 ELSE 0 END) FROM multa m"
                          " WHERE m.datainfracao >= :de AND m.datainfracao < :ate AND m.situacao <> :cancelada")
                      .arg(pointsCase());
    data::Params params { { ":gravissima", QString(gravissima) }, { ":de", today.addMonths(-12) },
        { ":ate", today.addDays(1) }, { ":cancelada", QString(fineCancelled) } };
    if (codfuncionario) {
        sql += " AND m.codfuncionario = :func";
        params.emplace_back(":func", *codfuncionario);
    } else {
        // Without a driver, fines with no driver are left out and the rest are grouped per driver.
        sql += " AND m.codfuncionario IS NOT NULL";
    }
    sql += " GROUP BY m.codfuncionario";
    const data::Rows r = data::Rows::fetch(db_, sql, params);
    QHash<qint64, DriverPoints> points;
    for (int i = 0; i < r.count(); ++i)
        points.insert(
            r.id(i, 0).value_or(0), DriverPoints { int(r.number(i, 1).value_or(0)), int(r.number(i, 2).value_or(0)) });
    return points;
}

DriverPoints FineStore::points(qint64 codfuncionario, const QDate& today) const
{
    // A driver with no counted fine is absent from the hash and gets a default DriverPoints.
    return pointsOf(today, codfuncionario).value(codfuncionario);
}

QHash<qint64, DriverPoints> FineStore::pointsByDriver(const QDate& today) const
{
    return pointsOf(today, std::nullopt);
}

data::ListStatement FineStore::listStatement(const FineFilter& f)
{
    data::ListStatement s;
    // The value paid is the linked transaction's absolute value, and the LEFT JOIN leaves it NULL
    // for unpaid fines. "WHERE 1 = 1" lets each filter below append its own "AND".
    s.sql = QString("SELECT m.idmulta, v.placa, fl.fantasia, m.datainfracao, m.codigoinfracao, m.gravidade,"
                    " %1 AS pontos, fu.nome AS motorista, m.situacao, m.datavencimento, m.valor,"
                    " ABS(t.valor) AS valorpago"
                    " FROM multa m JOIN veiculo v ON v.codveiculo = m.codveiculo"
                    " LEFT JOIN filial fl ON fl.codigo = m.codfilial"
                    " LEFT JOIN funcionario fu ON fu.matricula = m.codfuncionario"
                    " LEFT JOIN transacoes t ON t.idmulta = m.idmulta WHERE 1 = 1")
                .arg(pointsCase());
    if (f.codfilial) {
        s.sql += " AND m.codfilial = :filial";
        s.params.emplace_back(":filial", *f.codfilial);
    }
    if (f.from.isValid()) {
        s.sql += " AND m.datainfracao >= :de";
        s.params.emplace_back(":de", f.from);
    }
    if (f.until.isValid()) {
        s.sql += " AND m.datainfracao < :ate";
        // The end date is inclusive: anything before the next day's start.
        s.params.emplace_back(":ate", f.until.addDays(1));
    }
    if (!f.placa.isEmpty()) {
        s.sql += " AND v.placa = :placa";
        s.params.emplace_back(":placa", f.placa);
    }
    if (f.codfuncionario) {
        s.sql += " AND m.codfuncionario = :func";
        s.params.emplace_back(":func", *f.codfuncionario);
    }
    if (!f.situacao.isEmpty()) {
        s.sql += " AND m.situacao = :situacao";
        s.params.emplace_back(":situacao", f.situacao);
    }
    // Newest first; the id breaks ties between fines at the same time.
    s.sql += " ORDER BY m.datainfracao DESC, m.idmulta DESC";
    // One format per selected column, in the SELECT's order, twelve in all.
    s.columns
        = { { "Nº", data::CellFormat::Integer }, { "Placa" }, { "Filial" }, { "Data/hora", data::CellFormat::DateTime },
              { "Infração" }, { "Gravidade" }, { "Pontos", data::CellFormat::Integer }, { "Motorista" }, { "Situação" },
              { "Vencimento", data::CellFormat::Date }, { "Valor", data::CellFormat::Money },
              { "Valor pago", data::CellFormat::Money } };
    return s;
}

} // namespace tramonel::upkeep
