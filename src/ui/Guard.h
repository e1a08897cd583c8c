#pragma once

#include "data/DbError.h"
#include "ui/Messages.h"

#include <exception>

namespace tramonel::ui {

// Runs a user action; whatever escapes it is shown in one error box, so no exception
// ever crosses the Qt event loop.
template <class Action> void guarded(QWidget* parent, Action&& action) noexcept
{
    try {
        action();
    } catch (const data::DbError& e) {
        Messages::error(e.text(), parent);
    } catch (const std::exception& e) {
        Messages::error(QString::fromUtf8(e.what()), parent);
    } catch (...) {
        Messages::error(QStringLiteral("Erro inesperado."), parent);
    }
}

} // namespace tramonel::ui
