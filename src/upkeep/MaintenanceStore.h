#pragma once

#include "data/ListStatement.h"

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
// exit date and the odometer.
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
    QList<ServiceLine> itens;
    bool operator==(const MaintenanceOrder&) const = default;
};

struct MaintenanceFilter {
    std::optional<qint64> codfilial;
    QDate from; // by opening date; invalid: no bound
    QDate until;
    QString placa; // empty: every vehicle
    QString situacao; // empty: either
};

// Workshop orders with their service lines. Each save is one transaction: the order
// and its lines are written together or not at all.
class MaintenanceStore {
public:
    explicit MaintenanceStore(const data::Database& db);

    qint64 insert(const MaintenanceOrder& order) const;
    // Rewrites the order and replaces its lines.
    void update(qint64 idmanutencao, const MaintenanceOrder& order) const;
    std::optional<MaintenanceOrder> get(qint64 idmanutencao) const;
    void remove(qint64 idmanutencao) const;

    void close(qint64 idmanutencao, const QDate& datasaida, double hodometro) const;
    // Open again: the exit date and the odometer reading it gave are cleared.
    void reopen(qint64 idmanutencao) const;

    // idmanutencao, placa, fantasia (branch), tipo, dataentrada, datasaida, hodometro,
    // oficina, situacao, total; newest first.
    static data::ListStatement listStatement(const MaintenanceFilter& filter);

private:
    void write(qint64 idmanutencao, const MaintenanceOrder& order, bool isNew) const;

    data::Database db_;
};

} // namespace tramonel::upkeep
