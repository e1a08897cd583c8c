#pragma once

#include "schema/demo/BulkInsert.h"
#include "schema/demo/DemoCatalog.h"
#include "schema/demo/DemoData.h"
#include "schema/demo/Rng.h"

#include <QDate>
#include <QSet>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace tramonel::schema::demo {

using Cents = qint64;

// Bindable forms of the days of the period, made once: millions of rows share them.
class DateCache {
public:
    DateCache(const data::Database& db, QDate first, QDate last);
    const QVariant& day(QDate d);

private:
    data::Database db_;
    QDate first_;
    std::vector<QVariant> days_;
    QVariant other_;
};

struct Branch {
    int codigo = 0;
    int city = 0;
    QString fantasia;
    std::vector<int> gatehouses;
    std::vector<int> accounts; // indexes into Generator::accounts_
    std::vector<int> drivers; // indexes into Generator::employees_
};

struct Employee {
    int matricula = 0;
    int branch = 0;
    QString nome;
    bool driver = false;
    double comisao = 0;
    Cents salary = 0;
};

struct Supplier {
    int id = 0;
    SupplierKind kind = SupplierKind::FuelStation;
    int city = 0;
    bool active = true;
};

struct Account {
    int idconta = 0;
    int idbanco = 0;
};

struct Vehicle {
    int codveiculo = 0;
    int branch = 0;
    int driver = 0; // index into employees_
    int model = 0; // index into models_
    QString placa;
    double kmPerLitre = 2.5;
    double startKm = 0;
    // Running state while trips are written, in date order.
    double lastFuelKm = 0;
};

// A trip as planned per vehicle before anything is written.
struct TripPlan {
    int vehicle = 0;
    int dest = 0; // city index
    QDate out;
    QDate back; // invalid while the vehicle has not returned
    int days = 1;
    double kmOut = 0;
    double kmBack = 0; // reached odometer, also when not returned
    bool maintenanceAfter = false;
    QDate nextOut; // the next departure, the first day the vehicle is out again
    double kmParked = 0; // odometer while parked before the next departure
    QDate looseFueling; // a fueling at the base after the trip, or invalid
    double looseKm = 0;
};

// A bank entry made by hand, waiting for its date.
struct ManualEntry {
    QDate date;
    int seconds = 0;
    int branch = 0;
    QVariant payee;
    int payeeKind = 0;
    Cents amount = 0; // positive; the operation gives the sign
    QString text;
    int op = 0; // which operation, see Generator::Ops
};

// A preventive service a vehicle follows: every `km` kilometres and/or every `days` days.
struct ServicePlan {
    const char* servico = "";
    int km = 0;
    int days = 0;
};

class Generator {
public:
    Generator(const data::Database& db, const DemoOptions& opt, const std::function<void(int)>& progress);
    void run();

private:
    // Registries (DemoRegistries.cpp).
    void checkEmpty();
    void readLookups();
    void makeBranches();
    void makeBanks();
    void makeEmployees();
    void makeSuppliers();
    void makeItems();
    void makeModels();
    void makeVehicles();
    QString uniqueName(QSet<QString>& used, const std::function<QString()>& make);
    QString phone(int ddd, bool mobile);
    QString cnpj(int root, int order);
    QString cpf();

    // Trips (DemoTrips.cpp).
    void planTrips();
    void writeTrips();
    void writeTrip(const TripPlan& t);
    void writeLooseFueling(const TripPlan& t);
    Cents fueling(
        qint64 idviagem, int vehicle, QDate date, double km, int driver, int cityA, int cityB, bool fromAdvance);
    int pickSupplier(SupplierKind kind, int cityA, int cityB, QDate date);
    void schedule(ManualEntry e);
    void flushManual(QDate upTo);
    void payroll(QDate payday);
    void bookTransaction(const ManualEntry& e);
    double priceIndex(QDate d) const;

    // Maintenance plans, orders and vehicle documents (DemoUpkeep.cpp).
    void writeUpkeep();
    void writePlans(std::vector<std::vector<ServicePlan>>& plansOf);
    void writeOrders(const std::vector<std::vector<ServicePlan>>& plansOf);
    void writeDocuments();
    // Traffic fines, most on trip days, the paid ones with their bank transaction (DemoFines.cpp).
    void writeFines();
    Cents money(double reais) const;
    void report(int percent);

    data::Database db_;
    DemoOptions opt_;
    std::function<void(int)> progress_;
    int lastPercent_ = -1;
    Rng rng_;
    QDate first_, last_;
    std::unique_ptr<DateCache> dates_;

    // Seeded lookup rows.
    QVariant diesel_, medida_, ownType_, thirdPartyType_, centro_;
    // Per kind of vehicle: a tractor unit (0) or a rigid truck (1).
    QVariant vehicleType_[2], group_[2], modelType_[2];
    struct Op {
        QVariant id;
        bool debit = true;
    };
    enum Ops { FuelOp, CreditOp, SalaryOp, AdvanceOp, MaintenanceOp, OpCount };
    Op ops_[OpCount];

    QString company_;
    std::vector<Branch> branches_;
    std::vector<Account> accounts_;
    std::vector<Employee> employees_;
    std::vector<Supplier> suppliers_;
    std::vector<std::vector<std::vector<int>>> suppliersByKindCity_;
    std::map<QString, int> items_;
    struct Model {
        int id = 0;
        QString name;
        bool rigid = false;
    };
    std::vector<Model> models_;
    std::vector<Vehicle> vehicles_;
    std::vector<TripPlan> trips_;

    // Writers of the trip tables and running identifiers.
    std::unique_ptr<BulkInsert> viagem_, movimento_, adiantamento_, despesa_, abastecimento_, transacoes_;
    qint64 nextViagem_ = 1, nextMovimento_ = 1, nextAdiantamento_ = 1, nextDespesa_ = 1, nextAbs_ = 1,
           nextTransacao_ = 1;
    std::multimap<QDate, ManualEntry> pending_;
    std::map<std::pair<int, int>, Cents> commissions_; // (employee, yyyymm) -> amount
};

} // namespace tramonel::schema::demo
