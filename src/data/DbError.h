#pragma once

#include <QString>

#include <stdexcept>

namespace tramonel::data {

// The one error type for anything the database refused. `text()` is what the user
// sees; for a violated unique constraint it begins with "(OWNER.CONSTRAINT)" so the
// constraint can be recognised the same way on every engine. `statement()` is the
// statement as written (its values are bound, so none is in it), for the log.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text, const QString& constraint = {}, const QString& statement = {});

    const QString& text() const { return text_; }
    const QString& constraint() const { return constraint_; }
    const QString& statement() const { return statement_; }
    bool isUniqueViolation() const { return !constraint_.isEmpty(); }

private:
    QString text_;
    QString constraint_;
    QString statement_;
};

} // namespace tramonel::data
