#pragma once

#include <QString>
#include <QTest>

namespace tramonel::test {

// What a screen is to the keyboard: a registration asks before typed work is lost and
// saves on Ctrl+S; a list closes on Esc; the rest (reports, layouts still without a
// feature) only open and fit.
enum class ScreenKind { Registration, List, Other };

struct MenuScreen {
    const char* instance;
    ScreenKind kind;
};

// Every screen the menu opens, directly or through one of its lists.
inline constexpr MenuScreen menuScreens[] = {
    { "f_Empresa", ScreenKind::Registration },
    { "f_EditaFuncionario", ScreenKind::List },
    { "f_Funcionario", ScreenKind::Registration },
    { "F_ConsultaVeiculo", ScreenKind::List },
    { "f_Veiculo", ScreenKind::Registration },
    { "f_Modelo", ScreenKind::List },
    { "f_TipoDeTransporte", ScreenKind::Registration },
    { "f_FornecedorConsulta", ScreenKind::List },
    { "f_CFornecedor", ScreenKind::Registration },
    { "f_itemConsulta", ScreenKind::List },
    { "f_Item", ScreenKind::Registration },
    { "f_CPortaria", ScreenKind::Registration },
    { "f_CadastraBanco", ScreenKind::Registration },
    { "f_CadastraConta", ScreenKind::Registration },
    { "f_TransacoesFinanceira", ScreenKind::List },
    { "f_LancarTransacao", ScreenKind::Registration },
    { "f_CAbastecimento1", ScreenKind::List },
    { "f_Abastecimento", ScreenKind::Registration },
    { "f_ViagemPesquisa", ScreenKind::List },
    { "f_CadastrodeViagem", ScreenKind::Registration },
    { "f_Relatorio", ScreenKind::Other },
    { "f_CDocumentacao", ScreenKind::Registration },
    { "f_CPneu", ScreenKind::Other },
    { "f_Componentes", ScreenKind::Other },
    { "f_CBombaInterna", ScreenKind::Other },
    { "f_Manutencao", ScreenKind::List },
    { "f_MovimentoPortaria", ScreenKind::Other },
    { "f_Vencimentos", ScreenKind::List },
    { "f_CustoKm", ScreenKind::Other },
    { "f_Multa", ScreenKind::List },
};

// One data row per screen of the given kinds, in a column "instance".
template <typename... Kinds> void addMenuScreenRows(Kinds... kinds)
{
    QTest::addColumn<QString>("instance");
    for (const MenuScreen& s : menuScreens)
        if (((s.kind == kinds) || ...))
            QTest::newRow(s.instance) << QString(s.instance);
}

} // namespace tramonel::test
