#pragma once

#include "data/Database.h"

#include <QString>

namespace tramonel::app {

enum class LoginResult { Ok, UnknownUser, WrongPassword };
enum class UserChange { Added, PasswordReset };

// Checks a typed user name and password against table usuario. The first row of that
// name decides (several rows may share a name). A password kept as plain text, as rows
// written by hand have it, is compared once and replaced by its hash on success.
LoginResult verifyLogin(const data::Database& db, const QString& user, const QString& password);

// Argon2id string for a password; throws std::runtime_error when out of memory.
QString hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);
bool passwordMatches(const QString& stored, const QString& typed);

// Replaces the password of the row with this codigo by its hash.
void setPassword(const data::Database& db, qint64 codigo, const QString& password);

// Adds the user, or resets the password of the first row of that name.
UserChange addOrResetUser(const data::Database& db, const QString& user, const QString& password);

bool hasUsers(const data::Database& db);

} // namespace tramonel::app
