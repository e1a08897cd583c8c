#pragma once

#include "data/ListStatement.h"
#include "data/NameLookup.h"

#include <QDate>

#include <optional>
#include <vector>

namespace tramonel::people {

// An employee row (table funcionario) with the values already read.
struct Employee {
    qint64 matricula = 0; // ignored by insert: taken when saving
    std::optional<qint64> codfilial;
    QString nome;
    QString funcao;
    QString cpf;
    QString rg;
    QString oe;
    QDate dtnascimento;
    QString endereco;
    std::optional<qint64> numero;
    QString bairro;
    QString municipio;
    QString uf;
    QString fone; // as stored: area code, "-", number
    QString email;
    double comisao = 0;

    bool operator==(const Employee&) const = default;
};

// A driving licence (table habilitacao).
struct Licence {
    qint64 codhabilitacao = 0; // ignored by insert: taken when saving
    qint64 codfuncionario = 0;
    QString categoria;
    QDate datavencimento;
    QString oe;
    QString habilitacao;

    bool operator==(const Licence&) const = default;
};

// How the employee search finds rows; only the first non-empty criterion is used.
struct EmployeeFilter {
    std::optional<qint64> matricula; // exact
    QString namePrefix;
    QString cpfPrefix;
};

struct SavedEmployee {
    qint64 matricula = 0;
    qint64 codhabilitacao = 0;
};

// Employees (drivers among them).
class EmployeeStore {
public:
    explicit EmployeeStore(const data::Database& db);

    QStringList names() const;
    std::optional<qint64> idByName(const QString& nome) const;
    // The commission percentage copied into a trip: 0 when the employee has none,
    // nothing when there is no such employee.
    std::optional<double> commission(qint64 matricula) const;
    // Employees whose name (or CPF) holds the text bound as :texto, upper case between
    // '%', in any case; by name: id, nome, cgc. The bank-transaction entry's payee list.
    static QString payeeSearchSql(bool byDocument);

    // By name (then registration number), in the employee list's column order; an empty
    // filter gives an empty statement (nothing to list).
    static data::ListStatement listStatement(const EmployeeFilter& filter);
    std::optional<Employee> get(qint64 matricula) const;
    qint64 insert(const Employee& e) const;
    // Throws DbError when there is no such employee any more.
    void update(qint64 matricula, const Employee& e) const;
    // The employee with the first licence, in one transaction: both rows or neither.
    // Both numbers are taken while saving; `first.codfuncionario` is ignored.
    SavedEmployee insertWithLicence(const Employee& e, const Licence& first) const;

private:
    data::NameLookup lookup_;
};

} // namespace tramonel::people
