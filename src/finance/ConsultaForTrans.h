#pragma once

#include <QWidget>

namespace tramonel::finance {

// Payee lookup (supplier, client or employee) of the transfer layout; nothing opens it.
class Tf_ConsultaForTrans : public QWidget {
    Q_OBJECT
public:
    explicit Tf_ConsultaForTrans(QWidget* parent = nullptr);
};

} // namespace tramonel::finance
