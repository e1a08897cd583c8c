#pragma once

#include "data/ListStatement.h"
#include "data/NameLookup.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tramonel::fleet {

// A model as the registration gathers it: names as typed or chosen.
struct NewModel {
    QString modelo;
    std::optional<double> quantidadeestepe; // spare tyres; none when left empty
    QString tipomodelo;
    QString marca;
    QString layout; // axle layout description
};

// A listed model with its layout.
struct ModelRow {
    qint64 codmodelo = 0;
    QString modelo;
    QString descricao; // layout description
};

// Vehicle models, their brands, model types and axle layouts.
class ModelStore {
public:
    explicit ModelStore(const data::Database& db);

    // Models whose layout exists, by number: codmodelo, modelo, descricao (the layout's).
    static data::ListStatement listStatement();
    std::optional<ModelRow> get(qint64 codmodelo) const;
    // Stores the model under a new number and returns it. A brand, type or layout that
    // matches nothing is stored as 0 (such a model is never listed).
    qint64 insert(const NewModel& m) const;
    // Deletes a model no vehicle uses; otherwise nothing is deleted and the vehicles
    // that still use it are returned (plates or names, by number).
    QStringList remove(qint64 codmodelo) const;

    QStringList names() const;
    std::optional<qint64> idByName(const QString& modelo) const;
    QStringList layouts() const;
    QStringList brands() const;
    QStringList types() const;

private:
    data::NameLookup models_;
    data::NameLookup layouts_;
    data::NameLookup brands_;
    data::NameLookup types_;
};

} // namespace tramonel::fleet
