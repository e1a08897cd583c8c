#pragma once

#include "data/ListStatement.h"
#include "finance/LinkedTransaction.h"

#include <QDate>
#include <QList>

#include <optional>

namespace tramonel::upkeep {

inline constexpr const char* preventive = "PREVENTIVA";
inline constexpr const char* corrective = "CORRETIVA";
inline constexpr const char* orderOpen = "ABERTA";
inline constexpr const char* orderClosed = "FECHADA";

struct ServiceLine {
    QString servico;
    std::optional<qint64> coditem;
    double qtde = 0;
    double valorunitario = 0;
    bool operator==(const ServiceLine&) const = default;
};

// A workshop order. No workshop (codfornec) means the firm's own; closing fills the
// exit date and the odometer. Naming both an account and an operation pays the order's
// total from that account: its bank transaction is booked with it.
struct MaintenanceOrder {
    qint64 codveiculo = 0;
    std::optional<qint64> codfilial;
    QString tipo = corrective;
    QDate dataentrada;
    QDate datasaida;
    std::optional<double> hodometro;
    std::optional<qint64> codfornec;
    QString situacao = orderOpen;
    QString descricao;
    std::optional<qint64> idconta;
    std::optional<qint64> idoperacao;
    QList<ServiceLine> itens;

    bool booksTransaction() const { return idconta && idoperacao; }
    // The lines' sum, in cents as the bank book keeps it.
    double total() const;
    bool operator==(const MaintenanceOrder&) const = default;
};

struct MaintenanceFilter {
    std::optional<qint64> codfilial;
    QDate from; // by opening date; invalid: no bound
    QDate until;
    QString placa; // empty: every vehicle
    QString situacao; // empty: either
};

// What an order's codes name, as its screen shows them.
struct OrderNames {
    QString placa;
    QString filial;
    QString fornecedor;
    QString conta;
    QString operacao;
    QStringList itens; // one per line, "" for none
};

struct SavedOrder {
    qint64 idmanutencao = 0;
    std::optional<qint64> idtransacoes;
};

// Workshop orders with their service lines and their bank transaction. Each save is one
// transaction: the order, its lines and its transaction are written together or not at
// all. The transaction is dated on the opening date, so closing or reopening an order
// never moves a line of the bank book.
class MaintenanceStore {
public:
    explicit MaintenanceStore(const data::Database& db, finance::NextId nextId = data::nextId);

    SavedOrder save(std::optional<qint64> idmanutencao, const MaintenanceOrder& order) const;
    qint64 insert(const MaintenanceOrder& order) const;
    // Rewrites the order, replaces its lines and keeps its bank transaction in step:
    // created when account and operation are now named, rewritten, or removed when
    // either is no longer named.
    void update(qint64 idmanutencao, const MaintenanceOrder& order) const;
    std::optional<MaintenanceOrder> get(qint64 idmanutencao) const;
    // The order with its lines and its bank transaction.
    void remove(qint64 idmanutencao) const;

    OrderNames names(const MaintenanceOrder& order) const;

    void close(qint64 idmanutencao, const QDate& datasaida, double hodometro) const;
    // Open again: the exit date and the odometer reading it gave are cleared.
    void reopen(qint64 idmanutencao) const;

    // idmanutencao, placa, fantasia (branch), tipo, dataentrada, datasaida, hodometro,
    // oficina, situacao, total; newest first.
    static data::ListStatement listStatement(const MaintenanceFilter& filter);

private:
    void write(qint64 idmanutencao, const MaintenanceOrder& order, bool isNew) const;
    finance::LinkedTransaction transaction(qint64 idmanutencao, const MaintenanceOrder& order) const;
    finance::LinkedTransactions bankBook() const;

    data::Database db_;
    finance::NextId nextId_;
};

} // namespace tramonel::upkeep
