/*
 * Checks the combo-filling helpers in ui/Combos.h against a throwaway SQLite table of three names.
 * init builds a fresh database for each test function and cleanup drops it, so rows written in one
 * test never reach another. CarregaCombo and CarregaComboDev read through a TFuncoes built over
 * that database, while PreencheCombobox takes the database itself. The tests check which items end
 * up in the box, what is selected and whether currentIndexChanged fired. A data-driven case runs
 * every helper against a bad statement and a missing field, expecting DbError and a box left
 * exactly as filledBox built it.
 */
#include "support/TestDatabase.h"
#include "ui/Combos.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tramonel;
using data::DbError;
using data::uFuncoes::TFuncoes;

namespace {

// Rows from :de onward in id order; with the rows init inserts, :de = 2 yields ALFA, GAMA and :de
// = 9 yields nothing.
const QString kNomes = "SELECT nome FROM pessoa WHERE id >= :de ORDER BY id";
// Names a table init never creates, so running it raises DbError.
const QString kBroken = "SELECT nome FROM tabela_que_nao_existe";

// Item texts in index order, so a whole box can be compared in one QCOMPARE.
QStringList items(const QComboBox& box)
{
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemText(i);
    return list;
}

// A box in a known state, to show that a failed fill leaves it untouched.
std::unique_ptr<QComboBox> filledBox(bool editable)
{
    auto box = std::make_unique<QComboBox>();
    box->setEditable(editable);
    box->addItems({ "ANTIGO 1", "ANTIGO 2" });
    // Index 1 is selected so that any change to the selection by a failed fill shows up as a
    // different index.
    box->setCurrentIndex(1);
    // The edit text differs from every item, so the test can tell whether typed text survives a
    // failed fill.
    if (editable)
        box->setEditText("DIGITADO");
    return box;
}

} // namespace

class TestCombos : public QObject {
    Q_OBJECT
private:
    // Rebuilt by init for each test; owns the database the helpers read.
    std::unique_ptr<test::TestDatabase> t_;

private slots:
    void init()
    {
        t_ = std::make_unique<test::TestDatabase>(data::Engine::Sqlite, false);
        t_->db().exec("CREATE TABLE pessoa (id INTEGER PRIMARY KEY, nome VARCHAR(40))");
        // Ids 1, 2, 3 go to BETA, ALFA, GAMA, so id order differs from alphabetical order and
        // shows that the helpers keep the query's order.
        int id = 1;
        for (const char* nome : { "BETA", "ALFA", "GAMA" })
            t_->db().exec(
                "INSERT INTO pessoa (id, nome) VALUES (:id, :nome)", { { ":id", id++ }, { ":nome", QString(nome) } });
    }
    void cleanup() { t_.reset(); }

    void carregaComboReplacesItemsAndSelectsNothing()
    {
        const TFuncoes f(t_->db());
        auto box = filledBox(false);
        // The expected count of 0 means replacing the items leaves the index at -1 without a
        // change signal.
        QSignalSpy changed(box.get(), &QComboBox::currentIndexChanged);
        ui::CarregaCombo(f, box.get(), kNomes, { { ":de", 1 } }, "nome");
        QCOMPARE(items(*box), QStringList({ "BETA", "ALFA", "GAMA" }));
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(changed.count(), 0);

        // The field is given as NOME here, so the column lookup in the result is expected to
        // ignore case.
        ui::CarregaCombo(f, box.get(), kNomes, { { ":de", 3 } }, "NOME");
        QCOMPARE(items(*box), QStringList({ "GAMA" }));
        // No row reaches id 9: the old items go and the box is left empty, with no error.
        ui::CarregaCombo(f, box.get(), kNomes, { { ":de", 9 } }, "nome");
        QCOMPARE(box->count(), 0);
    }

    void carregaComboDevAppendsAndEmptiesTheText()
    {
        const TFuncoes f(t_->db());
        QComboBox box;
        box.setEditable(true);
        // Appends rather than replaces, and empties the edit text.
        ui::CarregaComboDev(f, &box, kNomes, { { ":de", 2 } }, "nome");
        QCOMPARE(items(box), QStringList({ "ALFA", "GAMA" }));
        QCOMPARE(box.currentText(), QString());

        box.setEditText("ALFA");
        ui::CarregaComboDev(f, &box, kNomes, { { ":de", 2 } }, "nome");
        // A second call with the same rows appends them again, so duplicates are kept.
        QCOMPARE(items(box), QStringList({ "ALFA", "GAMA", "ALFA", "GAMA" }));
        QCOMPARE(box.currentText(), QString());
        // Checked on the line edit too, which holds the text of an editable box.
        QCOMPARE(box.lineEdit()->text(), QString());
    }

    void preencheComboboxSelectsTheFirst()
    {
        QComboBox box;
        QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
        // Argument order differs from the other two helpers: the database comes first and the box
        // last.
        ui::PreencheCombobox(t_->db(), kNomes, { { ":de", 2 } }, "nome", &box);
        QCOMPARE(items(box), QStringList({ "ALFA", "GAMA" }));
        // Unlike CarregaCombo it selects row 0, yet the spy still records no change signal.
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(box.currentText(), QString("ALFA"));
        QCOMPARE(changed.count(), 0);

        // An empty result clears the box and the index falls back to -1.
        ui::PreencheCombobox(t_->db(), kNomes, { { ":de", 9 } }, "nome", &box);
        QCOMPARE(box.count(), 0);
        QCOMPARE(box.currentIndex(), -1);
    }

    // Six rows: each of the three helpers against each of the two failure kinds.
    void failedFillLeavesTheBoxAsItWas_data()
    {
        QTest::addColumn<int>("helper");
        QTest::addColumn<bool>("brokenSql"); // else: a field the result lacks
        for (int helper = 0; helper < 3; ++helper) {
            const QByteArray name = QByteArray("helper ") + QByteArray::number(helper);
            QTest::newRow(name + " bad statement") << helper << true;
            QTest::newRow(name + " missing field") << helper << false;
        }
    }
    void failedFillLeavesTheBoxAsItWas()
    {
        QFETCH(int, helper);
        QFETCH(bool, brokenSql);
        const TFuncoes f(t_->db());
        // Bad-statement rows use the missing table; missing-field rows run the good query but ask
        // for a column it lacks.
        const QString sql = brokenSql ? kBroken : kNomes;
        const data::Params params = brokenSql ? data::Params {} : data::Params { { ":de", 1 } };
        const QString field = brokenSql ? "nome" : "fantasia";
        // Each failure is tried on a plain box and on an editable one, which also has an edit text
        // to lose.
        for (bool editable : { false, true }) {
            auto box = filledBox(editable);
            const QString textBefore = box->currentText();
            // helper 0, 1 and 2 select CarregaCombo, CarregaComboDev and PreencheCombobox.
            if (helper == 0)
                QVERIFY_THROWS_EXCEPTION(DbError, ui::CarregaCombo(f, box.get(), sql, params, field));
            else if (helper == 1)
                QVERIFY_THROWS_EXCEPTION(DbError, ui::CarregaComboDev(f, box.get(), sql, params, field));
            else
                QVERIFY_THROWS_EXCEPTION(DbError, ui::PreencheCombobox(t_->db(), sql, params, field, box.get()));
            // Items, index and text must all still match filledBox after the throw.
            QCOMPARE(items(*box), QStringList({ "ANTIGO 1", "ANTIGO 2" }));
            QCOMPARE(box->currentIndex(), 1);
            QCOMPARE(box->currentText(), textBefore);
        }
    }

    void yearAndMonthLists()
    {
        QComboBox box;
        // VELHO is there to show that ComboAno replaces the old items.
        box.addItems({ "VELHO" });
        ui::ComboAno(&box);
        // Each item's data is its row index, not the year it shows.
        QCOMPARE(items(box), QStringList({ "2019", "2020", "2021", "2022" }));
        for (int i = 0; i < box.count(); ++i)
            QCOMPARE(box.itemData(i).toInt(), i);
        // As with CarregaCombo, no item is selected after the fill.
        QCOMPARE(box.currentIndex(), -1);

        // The same box is reused: the twelve month names replace the years and carry data 0 to 11.
        ui::ComboMeses(&box);
        QCOMPARE(items(box),
            QStringList({ "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                "Outubro", "Novembro", "Dezembro" }));
        for (int i = 0; i < box.count(); ++i)
            QCOMPARE(box.itemData(i).toInt(), i);
    }
};

// Builds the QApplication the widgets need and runs every private slot in turn.
QTEST_MAIN(TestCombos)
#include "tst_combos.moc"
