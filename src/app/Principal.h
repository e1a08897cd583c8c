#pragma once

#include <QMainWindow>

class QAction;
class QMenu;

namespace tramonel::app {

class Screens;

// The main menu: a menu bar and nothing else. "Sair" only hides it.
class Tf_Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit Tf_Principal(Screens& screens, QWidget* parent = nullptr);

    // An entry of the menu bar (or of its sub-menus) by its name, e.g. "Empresa1".
    QAction* entry(const QString& name) const;

public slots:
    void Empresa1Click();
    void Funcionario1Click();
    void Veiculo2Click();
    void Documentao1Click();
    void Agendamento1Click();
    void Multas1Click();
    void Fornecedor1Click();
    void Item1Click();
    void Pneu1Click();
    void Portaria1Click();
    void Bomba1Click();
    void Banco2Click();
    void Conta1Click();
    void ransaes1Click();
    void MovimentodePortaria1Click();
    void Abastecimento1Click();
    void Manuteno1Click();
    void Viagem1Click();
    void FaturamentoPorVeiculo1Click();
    void CustoPorKm1Click();
    void Sair1Click();

private:
    using Handler = void (Tf_Principal::*)();
    QMenu* subMenu(QWidget* parentMenu, const char* name, const QString& caption);
    QAction* action(QWidget* parentMenu, const char* name, const QString& caption, Handler handler = nullptr);
    void buildMenu();
    void showModeless(QWidget* screen);
    void showModal(QWidget* screen);

    Screens& screens_;
};

} // namespace tramonel::app
