#pragma once

#include <QWidget>

namespace tramonel::fleet {

// Vehicle documents (licensing, insurance, permits) with their due dates: a layout without actions.
class Tf_CDocumentacao : public QWidget {
    Q_OBJECT
public:
    explicit Tf_CDocumentacao(QWidget* parent = nullptr);
};

} // namespace tramonel::fleet
