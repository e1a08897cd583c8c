#pragma once

#include <QWidget>

namespace tramonel::finance {

// An account form with its balance panel; nothing opens it.
class Tf_CadastroConta : public QWidget {
    Q_OBJECT
public:
    explicit Tf_CadastroConta(QWidget* parent = nullptr);
};

} // namespace tramonel::finance
