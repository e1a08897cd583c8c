#pragma once

#include <QString>

#include <vector>

namespace tramonel::schema::demo {

// Fixed word lists the generated registries are drawn from. Upper case, without
// accents, as the screens store what is typed.

struct City {
    const char* name;
    const char* uf;
    int ddd;
    const char* cep; // first five digits
    double lat;
    double lon;
};

// Road distance between two cities, estimated from their coordinates.
int roadKm(const City& a, const City& b);

const std::vector<City>& cities();
// Indexes into cities() of the places branches are opened in, in order.
const std::vector<int>& branchCities();

const std::vector<const char*>& firstNames();
const std::vector<const char*>& surnames();
const std::vector<const char*>& streets();
const std::vector<const char*>& districts();

// Model codes; the brand comes from the brands the schema seeds.
struct ModelName {
    const char* code;
    const char* axles; // matched against the seeded axle layouts
    bool rigid; // a rigid truck rather than a tractor unit
};
const std::vector<ModelName>& models();

const std::vector<const char*>& banks();
const std::vector<const char*>& colours();
const std::vector<const char*>& tripRemarks();

// Kinds of supplier and the words their trade names are made of.
enum class SupplierKind { FuelStation, Workshop, TyreShop, Restaurant, Hotel, Toll, COUNT };
const std::vector<const char*>& supplierPrefixes(SupplierKind kind);
const std::vector<const char*>& supplierSuffixes();
const std::vector<const char*>& tollOperators();

} // namespace tramonel::schema::demo
