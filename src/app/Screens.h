/*
 * Declares Screens, the owner of every screen and of the shared data module, with one typed getter
 * per screen. The screen types are only forward-declared, so this header does not pull in every
 * subsystem; code that calls a screen's members includes that screen's own header. Screens keeps
 * its own Database object, a list of every created object for lookup by name, and the vector that
 * owns the top-level windows. The typed fields only point into those objects and own nothing.
 */
#pragma once

#include "data/Database.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

// A forward declaration is enough for std::unique_ptr<QWidget> here because the destructor that
// deletes through it is defined in Screens.cpp.
class QWidget;

namespace tramonel::data {
class TDataModule1;
}
namespace tramonel::app {
class Tf_Login;
class Tf_Principal;
} // namespace tramonel::app
namespace tramonel::trips {
class Tf_ViagemPesquisa;
class Tf_MovimentoPortaria;
class Tf_CadastrodeViagem;
} // namespace tramonel::trips
namespace tramonel::fueling {
class Tf_CAbastecimento1;
class Tf_Abastecimento;
class Tf_CBombaInterna;
} // namespace tramonel::fueling
namespace tramonel::upkeep {
class Tf_Manutencao;
class Tf_Multa;
} // namespace tramonel::upkeep
namespace tramonel::fleet {
class Tf_Modelo;
class Tf_CPneu;
class Tf_Componentes;
class Tf_TipoDeTransporte;
class Tf_Veiculo;
class TF_ConsultaVeiculo;
} // namespace tramonel::fleet
namespace tramonel::upkeep {
class CostWindow;
class DueListWindow;
class Tf_CDocumentacao;
} // namespace tramonel::upkeep
namespace tramonel::finance {
class Tf_CadastraConta;
class Tf_CadastraBanco;
class Tf_TransacoesFinanceira;
class Tf_CadastroConta;
class Tf_relacionaTransacao;
class Tf_ConsultaForTrans;
class Tf_LancarTransacao;
} // namespace tramonel::finance
namespace tramonel::reports {
class Tf_Relatorio;
}
namespace tramonel::people {
class Tf_Empresa;
class Tf_EditaEmpresa;
class Tf_Funcionario;
class Tf_CFornecedor;
class Tf_CPortaria;
class Tf_EditaFuncionario;
class Tf_FornecedorConsulta;
class Tf_Item;
class Tf_itemConsulta;
} // namespace tramonel::people

namespace tramonel::app {

// Every screen of the program, created once in a fixed order and kept until the end,
// and the one place that connects them: a screen tells what happened through its
// signals and is opened through its openers. A whole application can be built on any
// database (tests build several, each on its own).
class Screens : public QObject {
    Q_OBJECT
public:
    // Creates and connects every screen before returning, so each getter is non-null afterwards.
    // db is copied into db_.
    explicit Screens(const data::Database& db, QObject* parent = nullptr);
    // Defined out of line in Screens.cpp, where every screen type is complete; an inline
    // destructor here would delete through incomplete types.
    ~Screens() override;

    // Returns Screens' own Database object, the same one create hands to screens built on a
    // Database. Shots.cpp builds its first-user dialog on it.
    const data::Database& db() const { return db_; }

    // The 34 instances in creation order.
    const QList<QObject*>& instances() const { return instances_; }
    // Matches on QObject name, e.g. "DataModule1", and returns null for a name no instance
    // carries.
    QObject* instance(const QString& name) const;

    // The pointers returned here are owned by Screens. Callers must not delete them, and they
    // dangle once Screens is destroyed.
    app::Tf_Login* f_Login() const { return f_Login_; }
    trips::Tf_ViagemPesquisa* f_ViagemPesquisa() const { return f_ViagemPesquisa_; }
    fueling::Tf_CAbastecimento1* f_CAbastecimento1() const { return f_CAbastecimento1_; }
    // Built with *this, like every screen that takes neither a Database nor no arguments, so it
    // can reach the other screens through these getters.
    app::Tf_Principal* f_Principal() const { return f_Principal_; }
    fueling::Tf_Abastecimento* f_Abastecimento() const { return f_Abastecimento_; }
    upkeep::Tf_Manutencao* f_Manutencao() const { return f_Manutencao_; }
    upkeep::Tf_Multa* f_Multa() const { return f_Multa_; }
    fleet::Tf_Modelo* f_Modelo() const { return f_Modelo_; }
    finance::Tf_CadastraConta* f_CadastraConta() const { return f_CadastraConta_; }
    finance::Tf_CadastraBanco* f_CadastraBanco() const { return f_CadastraBanco_; }
    finance::Tf_TransacoesFinanceira* f_TransacoesFinanceira() const { return f_TransacoesFinanceira_; }
    reports::Tf_Relatorio* f_Relatorio() const { return f_Relatorio_; }
    people::Tf_Empresa* f_Empresa() const { return f_Empresa_; }
    people::Tf_EditaEmpresa* f_EditaEmpresa() const { return f_EditaEmpresa_; }
    people::Tf_Funcionario* f_Funcionario() const { return f_Funcionario_; }
    upkeep::Tf_CDocumentacao* f_CDocumentacao() const { return f_CDocumentacao_; }
    fleet::Tf_CPneu* f_CPneu() const { return f_CPneu_; }
    fleet::Tf_Componentes* f_Componentes() const { return f_Componentes_; }
    people::Tf_CFornecedor* f_CFornecedor() const { return f_CFornecedor_; }
    people::Tf_CPortaria* f_CPortaria() const { return f_CPortaria_; }
    fueling::Tf_CBombaInterna* f_CBombaInterna() const { return f_CBombaInterna_; }
    trips::Tf_MovimentoPortaria* f_MovimentoPortaria() const { return f_MovimentoPortaria_; }
    people::Tf_EditaFuncionario* f_EditaFuncionario() const { return f_EditaFuncionario_; }
    fleet::Tf_TipoDeTransporte* f_TipoDeTransporte() const { return f_TipoDeTransporte_; }
    fleet::Tf_Veiculo* f_Veiculo() const { return f_Veiculo_; }
    trips::Tf_CadastrodeViagem* f_CadastrodeViagem() const { return f_CadastrodeViagem_; }
    fleet::TF_ConsultaVeiculo* F_ConsultaVeiculo() const { return F_ConsultaVeiculo_; }
    people::Tf_FornecedorConsulta* f_FornecedorConsulta() const { return f_FornecedorConsulta_; }
    people::Tf_Item* f_Item() const { return f_Item_; }
    people::Tf_itemConsulta* f_itemConsulta() const { return f_itemConsulta_; }
    finance::Tf_CadastroConta* f_CadastroConta() const { return f_CadastroConta_; }
    finance::Tf_relacionaTransacao* f_relacionaTransacao() const { return f_relacionaTransacao_; }
    finance::Tf_ConsultaForTrans* f_ConsultaForTrans() const { return f_ConsultaForTrans_; }
    // Shared data module, created after every screen but the last.
    data::TDataModule1* DataModule1() const { return DataModule1_; }
    // Created after the data module.
    finance::Tf_LancarTransacao* f_LancarTransacao() const { return f_LancarTransacao_; }
    // Screens of our own, beyond the original set.
    upkeep::DueListWindow* f_Vencimentos() const { return f_Vencimentos_; }
    upkeep::CostWindow* f_CustoKm() const { return f_CustoKm_; }

private:
    // Builds one screen with the Database, with no arguments, or with *this, in that order of
    // preference. It then sets slot, appends to instances_ and moves ownership into windows_.
    template <class Screen> Screen* create(Screen*& slot);
    // Creates the shared data module with this object as parent and records it in instances_ only.
    void createDataModule();
    // Called once, at the end of the constructor.
    void connectScreens();
    // Each subsystem wires its own screens in its own file.
    void connectTripScreens();
    void connectFleetScreens();
    void connectPeopleScreens();
    void connectFinanceScreens();
    void connectReportScreens();
    void connectUpkeepScreens();

    // Held by value and declared before windows_, so it is destroyed after every window. A screen
    // that keeps the reference it was given must not outlive Screens.
    data::Database db_;
    // Non-owning, in creation order, and includes the data module.
    QList<QObject*> instances_;
    // Top-level windows have no QObject parent; they are deleted here, last created first.
    std::vector<std::unique_ptr<QWidget>> windows_;

    // Each field from here on is a non-owning alias set by create or createDataModule; it is null
    // only while the constructor is still running.
    app::Tf_Login* f_Login_ = nullptr;
    trips::Tf_ViagemPesquisa* f_ViagemPesquisa_ = nullptr;
    fueling::Tf_CAbastecimento1* f_CAbastecimento1_ = nullptr;
    app::Tf_Principal* f_Principal_ = nullptr;
    fueling::Tf_Abastecimento* f_Abastecimento_ = nullptr;
    upkeep::Tf_Manutencao* f_Manutencao_ = nullptr;
    upkeep::Tf_Multa* f_Multa_ = nullptr;
    fleet::Tf_Modelo* f_Modelo_ = nullptr;
    finance::Tf_CadastraConta* f_CadastraConta_ = nullptr;
    finance::Tf_CadastraBanco* f_CadastraBanco_ = nullptr;
    finance::Tf_TransacoesFinanceira* f_TransacoesFinanceira_ = nullptr;
    reports::Tf_Relatorio* f_Relatorio_ = nullptr;
    people::Tf_Empresa* f_Empresa_ = nullptr;
    people::Tf_EditaEmpresa* f_EditaEmpresa_ = nullptr;
    people::Tf_Funcionario* f_Funcionario_ = nullptr;
    upkeep::Tf_CDocumentacao* f_CDocumentacao_ = nullptr;
    fleet::Tf_CPneu* f_CPneu_ = nullptr;
    fleet::Tf_Componentes* f_Componentes_ = nullptr;
    people::Tf_CFornecedor* f_CFornecedor_ = nullptr;
    people::Tf_CPortaria* f_CPortaria_ = nullptr;
    fueling::Tf_CBombaInterna* f_CBombaInterna_ = nullptr;
    trips::Tf_MovimentoPortaria* f_MovimentoPortaria_ = nullptr;
    people::Tf_EditaFuncionario* f_EditaFuncionario_ = nullptr;
    fleet::Tf_TipoDeTransporte* f_TipoDeTransporte_ = nullptr;
    fleet::Tf_Veiculo* f_Veiculo_ = nullptr;
    trips::Tf_CadastrodeViagem* f_CadastrodeViagem_ = nullptr;
    fleet::TF_ConsultaVeiculo* F_ConsultaVeiculo_ = nullptr;
    people::Tf_FornecedorConsulta* f_FornecedorConsulta_ = nullptr;
    people::Tf_Item* f_Item_ = nullptr;
    people::Tf_itemConsulta* f_itemConsulta_ = nullptr;
    finance::Tf_CadastroConta* f_CadastroConta_ = nullptr;
    finance::Tf_relacionaTransacao* f_relacionaTransacao_ = nullptr;
    finance::Tf_ConsultaForTrans* f_ConsultaForTrans_ = nullptr;
    // Deleted by ~QObject after the windows, not through windows_.
    data::TDataModule1* DataModule1_ = nullptr;
    finance::Tf_LancarTransacao* f_LancarTransacao_ = nullptr;
    upkeep::DueListWindow* f_Vencimentos_ = nullptr;
    upkeep::CostWindow* f_CustoKm_ = nullptr;
};

} // namespace tramonel::app
