#pragma once

#include <QWidget>

namespace tramonel::people {

// A tab with an empty branch grid; nothing opens it.
class Tf_EditaEmpresa : public QWidget {
    Q_OBJECT
public:
    explicit Tf_EditaEmpresa(QWidget* parent = nullptr);
};

} // namespace tramonel::people
