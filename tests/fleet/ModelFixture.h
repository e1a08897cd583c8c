#pragma once

#include "data/Database.h"
#include "support/Fixture.h"

namespace tramonel::test {

// Models 1 (4X2), 2 (CARRETA 3 EIXOS) and 3 (layout 77, which does not exist) on the
// seeded brands, types and layouts; vehicle 7 uses model 1.
inline void addModels(const data::Database& db)
{
    const auto model = [&](qint64 id, const QString& name, qint64 layout) {
        db.exec("INSERT INTO modelo (codmodelo, modelo, quantidadeestepe, codtipomodelo, codmarca, codlayout)"
                " VALUES (:id, :name, 1, 1, 1, :layout)",
            { { ":id", id }, { ":name", name }, { ":layout", layout } });
    };
    model(1, "CAVALO D'ELBA 440", 1);
    model(2, "GRANELEIRA 3E", 7);
    model(3, "SEM LAYOUT", 77);
    Fixture(db).vehicle(7).name("CAVALO 07").plate("ABC1D23").set("codmodelo", 1);
}

} // namespace tramonel::test
