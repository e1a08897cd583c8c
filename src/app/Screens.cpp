/*
 * Builds every screen of the program once, in a fixed order, and wires them together. The
 * constructor creates each screen through the create template. create picks a constructor by what
 * the screen accepts, stores the pointer in its field and in instances_, and hands ownership to
 * windows_. The data module is created midway, with this object as its QObject parent.
 * connectScreens runs only after every field is set. The destructor releases windows_ newest
 * first, and instance finds any created object by its name.
 */
#include "app/Screens.h"

#include "app/Login.h"
#include "app/Principal.h"
#include "data/DataModule.h"
#include "finance/CadastraBanco.h"
#include "finance/CadastraConta.h"
#include "finance/CadastroConta.h"
#include "finance/ConsultaForTrans.h"
#include "finance/LancarTransacao.h"
#include "finance/RelacionaTransacao.h"
#include "finance/TransacoesFinanceira.h"
#include "fleet/CPneu.h"
#include "fleet/Componentes.h"
#include "fleet/ConsultaVeiculo.h"
#include "fleet/Modelo.h"
#include "fleet/TipoDeTransporte.h"
#include "fleet/Veiculo.h"
#include "fueling/Abastecimento.h"
#include "fueling/CAbastecimento1.h"
#include "fueling/CBombaInterna.h"
#include "people/CFornecedor.h"
#include "people/CPortaria.h"
#include "people/EditaEmpresa.h"
#include "people/EditaFuncionario.h"
#include "people/Empresa.h"
#include "people/FornecedorConsulta.h"
#include "people/Funcionario.h"
#include "people/Item.h"
#include "people/ItemConsulta.h"
#include "reports/Relatorio.h"
#include "trips/CadastrodeViagem.h"
#include "trips/MovimentoPortaria.h"
#include "trips/ViagemPesquisa.h"
#include "ui/Modality.h"
#include "upkeep/CDocumentacao.h"
#include "upkeep/CostWindow.h"
#include "upkeep/DueListWindow.h"
#include "upkeep/Manutencao.h"
#include "upkeep/Multa.h"

#include <type_traits>

namespace tramonel::app {

Screens::Screens(const data::Database& db, QObject* parent)
    : QObject(parent)
    , db_(db)
{
    // This order is the order of instances() and therefore of the generic screenshots. The data
    // module falls between f_ConsultaForTrans and f_LancarTransacao.
    create(f_Login_);
    create(f_ViagemPesquisa_);
    create(f_CAbastecimento1_);
    create(f_Principal_);
    create(f_Abastecimento_);
    create(f_Manutencao_);
    create(f_Multa_);
    create(f_Modelo_);
    create(f_CadastraConta_);
    create(f_CadastraBanco_);
    create(f_TransacoesFinanceira_);
    create(f_Relatorio_);
    create(f_Empresa_);
    create(f_EditaEmpresa_);
    create(f_Funcionario_);
    create(f_CDocumentacao_);
    create(f_CPneu_);
    create(f_Componentes_);
    create(f_CFornecedor_);
    create(f_CPortaria_);
    create(f_CBombaInterna_);
    create(f_MovimentoPortaria_);
    create(f_EditaFuncionario_);
    create(f_TipoDeTransporte_);
    create(f_Veiculo_);
    create(f_CadastrodeViagem_);
    create(F_ConsultaVeiculo_);
    create(f_FornecedorConsulta_);
    create(f_Item_);
    create(f_itemConsulta_);
    create(f_CadastroConta_);
    create(f_relacionaTransacao_);
    create(f_ConsultaForTrans_);
    createDataModule();
    create(f_LancarTransacao_);
    create(f_Vencimentos_);
    create(f_CustoKm_);
    // Runs last, so every screen pointer is already set when a subsystem connects to it.
    connectScreens();
}

// Who opens whom, and who hears what an opened screen did. Screens only emit; each
// subsystem's wiring is in its own Connect file.
void Screens::connectScreens()
{
    connectTripScreens();
    connectFleetScreens();
    connectPeopleScreens();
    connectFinanceScreens();
    connectReportScreens();
    connectUpkeepScreens();
}

Screens::~Screens()
{
    // Pops from the back so windows are deleted in reverse creation order. The data module is a
    // QObject child, so ~QObject deletes it afterwards.
    while (!windows_.empty())
        windows_.pop_back();
}

template <class Screen> Screen* Screens::create(Screen*& slot)
{
    // Example: Tf_Principal takes (Screens&, QWidget*), so neither of the first two branches
    // applies and it is built with *this.
    std::unique_ptr<Screen> owned;
    // Subsystem screens are handed the database at most; only the shell's own windows
    // (login, main menu) reach the others.
    if constexpr (std::is_constructible_v<Screen, const data::Database&>)
        owned = std::make_unique<Screen>(db_);
    else if constexpr (std::is_default_constructible_v<Screen>)
        owned = std::make_unique<Screen>();
    else
        owned = std::make_unique<Screen>(*this);
    // The raw pointer is taken before the move. Ownership goes to windows_, which requires Screen
    // to convert to QWidget.
    slot = owned.get();
    instances_.append(slot);
    windows_.push_back(std::move(owned));
    return slot;
}

void Screens::createDataModule()
{
    // Owned through its QObject parent, not through windows_.
    DataModule1_ = new data::TDataModule1(db_, this);
    DataModule1_->setObjectName("DataModule1");
    instances_.append(DataModule1_);
}

QObject* Screens::instance(const QString& name) const
{
    // Linear search over creation order; returns the first object with that name, or null when
    // none has it.
    for (QObject* o : instances_)
        if (o->objectName() == name)
            return o;
    return nullptr;
}

} // namespace tramonel::app
