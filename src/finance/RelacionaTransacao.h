#pragma once

#include <QWidget>

class QLabel;

namespace tramonel::finance {

// Search panel for relating bank transactions; nothing opens it. Without a title bar it is
// dragged by its background; the "X" and Esc close it.
class Tf_relacionaTransacao : public QWidget {
    Q_OBJECT
public:
    explicit Tf_relacionaTransacao(QWidget* parent = nullptr);

public slots:
    void Label2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Label2 = nullptr;
};

} // namespace tramonel::finance
