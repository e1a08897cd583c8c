#pragma once

#include "support/AppHarness.h"
#include "support/Child.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMetaObject>
#include <QString>
#include <QTest>

namespace tramonel::test {

// How the user reaches a screen of the menu: its entry in the menu (no `from`), or a
// button of the screen `from`, which is reached the same way first.
struct MenuWay {
    const char* instance;
    const char* from;
    const char* control;
};

inline constexpr MenuWay menuWays[] = {
    { "f_Empresa", nullptr, "Empresa1" },
    { "f_EditaFuncionario", nullptr, "Funcionario1" },
    { "f_Funcionario", "f_EditaFuncionario", "cxButton2" },
    { "F_ConsultaVeiculo", nullptr, "Veiculo2" },
    { "f_Veiculo", "F_ConsultaVeiculo", "cxButton2" },
    { "f_Modelo", "f_Veiculo", "cxButton2" },
    { "f_TipoDeTransporte", "f_Modelo", "cxButton2" },
    { "f_FornecedorConsulta", nullptr, "Fornecedor1" },
    { "f_CFornecedor", "f_FornecedorConsulta", "btnNovo" },
    { "f_itemConsulta", nullptr, "Item1" },
    { "f_Item", "f_itemConsulta", "cxButton1" },
    { "f_CPortaria", nullptr, "Portaria1" },
    { "f_CadastraBanco", nullptr, "Banco2" },
    { "f_CadastraConta", nullptr, "Conta1" },
    { "f_TransacoesFinanceira", nullptr, "ransaes1" },
    { "f_LancarTransacao", "f_TransacoesFinanceira", "SpeedButton5" },
    { "f_CAbastecimento1", nullptr, "Abastecimento1" },
    { "f_Abastecimento", "f_CAbastecimento1", "cxButton2" },
    { "f_ViagemPesquisa", nullptr, "Viagem1" },
    { "f_CadastrodeViagem", "f_ViagemPesquisa", "cxButton3" },
    { "f_Relatorio", nullptr, "FaturamentoPorVeiculo1" },
    { "f_CDocumentacao", nullptr, "Documentao1" },
    { "f_CPneu", nullptr, "Pneu1" },
    { "f_CBombaInterna", nullptr, "Bomba1" },
    { "f_Manutencao", nullptr, "Manuteno1" },
    { "f_MovimentoPortaria", nullptr, "MovimentodePortaria1" },
    { "f_Vencimentos", nullptr, "Agendamento1" },
    { "f_CustoKm", nullptr, "CustoPorKm1" },
    { "f_Multa", nullptr, "Multas1" },
};

// Opens a screen the way the user does, the user logged in and modal screens shown without
// blocking (Modality::setNonBlocking); returns it.
inline QWidget* openMenuScreen(const App& a, const QString& instance)
{
    for (const MenuWay& way : menuWays) {
        if (instance != QLatin1String(way.instance))
            continue;
        if (way.from) {
            child<QAbstractButton>(openMenuScreen(a, way.from), way.control)->click();
        } else if (QAction* entry = a.menu()->entry(way.control); entry->isEnabled()) {
            entry->trigger();
        } else { // hidden from the user, but its handler is there
            QMetaObject::invokeMethod(a.menu(), qPrintable(QString(way.control) + "Click"));
        }
        return qobject_cast<QWidget*>(a.screens->instance(instance));
    }
    qFatal("no way to %s", qPrintable(instance));
}

// The screen opened as the user opens it, active, with the caret in it.
inline QWidget* opened(const App& a, const QString& instance)
{
    QWidget* s = openMenuScreen(a, instance);
    if (!s || !s->isVisible() || !QTest::qWaitForWindowActive(s))
        qFatal("%s did not open", qPrintable(instance));
    return s;
}

// Where the keys typed now land: the caret's widget, or the window itself.
inline QWidget* caret(QWidget* screen)
{
    QWidget* f = QApplication::focusWidget();
    return f && f->window() == screen ? f : screen;
}

} // namespace tramonel::test
