/*
 * Tests that AxlePictures finds a layout's picture from its description, searching its folders in
 * the order given and giving a text instead when no readable picture exists. Folders builds a
 * temporary user folder and installed folder and fills them from short entries with coloured
 * pictures or unreadable files, so each data row can tell by colour which folder a result came
 * from. The picture frame is checked to show that text and raise no message box. The shipped
 * pictures are checked against every seeded layout. Test mode is turned on first, so the default
 * user folder is a test location.
 */
#include "fleet/AxlePictures.h"
#include "fleet/LayoutPicture.h"
#include "schema/Seed.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tramonel;
using fleet::AxlePictures;

namespace {

// A picture of one colour, so a test can tell which file was read.
void writePicture(const QString& file, QColor colour)
{
    // The image is wider than tall, 16 by 8, and its colour is the only thing a test reads back,
    // at pixel 4,4.
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(colour);
    const QString suffix = QFileInfo(file).suffix().toLower();
    // Only the .png suffix is saved as PNG; any other suffix, such as .JPG or .JpEg, is written as
    // JPEG, so those rows test the loader's case handling on real JPEG files.
    QVERIFY2(image.save(file, suffix == "png" ? "PNG" : "JPG"), qPrintable(file));
}

void writeGarbage(const QString& file)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // These bytes are ones no image reader can decode, stored under a picture's name, so the file
    // exists but fails to load.
    f.write("not a picture at all");
}

// Two folders, the user's and the installed one, with the files a case names:
// "u:" in the user's, "i:" in the installed one, "!" for an unreadable file.
struct Folders {
    Folders()
    {
        QDir(root.path()).mkpath("user");
        QDir(root.path()).mkpath("installed");
    }
    QString user() const { return root.filePath("user"); }
    QString installed() const { return root.filePath("installed"); }
    // Parses one entry: "u:6X4.png!" drops the two-character prefix and the trailing "!" to get
    // 6X4.png, which is written as garbage into the user folder. Any entry not starting with "u:"
    // goes to the installed folder. Readable user files are red and installed ones blue.
    void add(const QString& entry)
    {
        const bool garbage = entry.endsWith('!');
        const QString name = entry.mid(2).chopped(garbage ? 1 : 0);
        const bool inUser = entry.startsWith("u:");
        const QString file = (inUser ? user() : installed()) + "/" + name;
        if (garbage)
            writeGarbage(file);
        else
            writePicture(file, inUser ? Qt::red : Qt::blue);
    }
    // The user folder is listed first, and the order of this list is the order the rows expect the
    // folders to be searched.
    AxlePictures pictures() const { return AxlePictures({ user(), installed() }); }

    // Removed with everything in it when the Folders goes out of scope, so no two rows share
    // files.
    QTemporaryDir root;
};

} // namespace

class TestAxlePictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void findsThePicture_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("found"); // "user", "installed" or the text shown instead
        const QStringList none;
        QTest::newRow("user's folder wins") << QStringList { "u:6X4.png", "i:6X4.png" } << "6X4"
                                            << "user";
        QTest::newRow("installed when the user has none") << QStringList { "i:6X4.png" } << "6X4"
                                                          << "installed";
        QTest::newRow("upper-case JPG") << QStringList { "i:6X4.JPG" } << "6X4"
                                        << "installed";
        QTest::newRow("mixed-case jpeg") << QStringList { "u:6X4.JpEg" } << "6X4"
                                         << "user";
        QTest::newRow("name in other case") << QStringList { "u:carreta 2 eixos.png" } << "CARRETA 2 EIXOS"
                                            << "user";
        QTest::newRow("unreadable user file gives way") << QStringList { "u:6X4.png!", "i:6X4.png" } << "6X4"
                                                        << "installed";
        QTest::newRow("only unreadable files") << QStringList { "u:6X4.png!", "i:6X4.jpg!" } << "6X4"
                                               << "Imagem do layout 6X4 ilegível";
        // Files of other layouts in both folders do not stand in for the one asked for.
        QTest::newRow("missing") << QStringList { "u:6X2.png", "i:8X4.png" } << "6X4"
                                 << "Sem imagem do layout 6X4";
        QTest::newRow("other extension") << QStringList { "u:6X4.gif", "u:6X4.png.bak" } << "6X4"
                                         << "Sem imagem do layout 6X4";
        QTest::newRow("no layout") << none << ""
                                   << "Sem layout";
        // The description names a file, never a path out of the folders.
        QTest::newRow("path in the description") << QStringList { "u:6X4.png" } << "../user/6X4"
                                                 << "Sem imagem do layout ../user/6X4";
    }
    void findsThePicture()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, descricao);
        QFETCH(QString, found);
        Folders f;
        for (const QString& entry : files)
            f.add(entry);
        const AxlePictures::Picture p = f.pictures().load(descricao);
        if (found == "user" || found == "installed") {
            QVERIFY(!p.image.isNull());
            // The test compares the found file's folder, not its name, because the name's case and
            // extension vary from row to row.
            QCOMPARE(QFileInfo(p.file).absolutePath(),
                QFileInfo(found == "user" ? f.user() : f.installed()).absoluteFilePath());
            const QColor colour = p.image.pixelColor(4, 4);
            // A JPEG keeps its colour only roughly.
            QCOMPARE(colour.red() > 128, found == "user");
            QVERIFY(p.problem.isEmpty());
        } else {
            // Without a picture, both the image and the file are empty, and the problem field
            // holds the text the row expects.
            QVERIFY(p.image.isNull());
            QVERIFY(p.file.isEmpty());
            QCOMPARE(p.problem, found);
        }
    }

    // The user's data folder comes first, then the program's own folders.
    void userFolderIsSearchedFirst()
    {
        const QStringList folders = AxlePictures::defaultFolders();
        QVERIFY(folders.size() >= 2);
        // Test mode makes this the test's own data location, so the check does not depend on a
        // real user's folder.
        QCOMPARE(folders.first(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/eixos");
        QVERIFY(folders.contains(QCoreApplication::applicationDirPath() + "/eixos"));
    }

    // Every layout the program seeds has a picture among the files shipped with it.
    void everySeededLayoutHasAPicture()
    {
        // SHIPPED_AXLE_PICTURES is a string given by the build; only that folder is searched, so
        // each picture must be among the shipped files.
        const AxlePictures shipped({ QStringLiteral(SHIPPED_AXLE_PICTURES) });
        int layouts = 0;
        for (const schema::SeedTable& s : schema::seedTables()) {
            if (s.table != "layoutveiculo")
                continue;
            for (const QVariantList& row : s.rows) {
                // Column 1 of each seeded layout row is read as its description.
                const QString descricao = row.at(1).toString();
                const AxlePictures::Picture p = shipped.load(descricao);
                QVERIFY2(!p.image.isNull(), qPrintable(descricao + ": " + p.problem));
                QVERIFY(p.image.width() > p.image.height());
                ++layouts;
            }
        }
        // Counting the rows proves the loop ran; an empty or renamed seed table would otherwise
        // pass without checking anything.
        QCOMPARE(layouts, 9);
    }

    // A layout without a picture leaves the frame empty with its text, and no box.
    void frameShowsTextInsteadOfAMissingPicture()
    {
        Folders f;
        f.add("i:4X2.png");
        // Records every message box raised while it lives, so a count of zero below proves none
        // appeared.
        ui::Messages::Recorder messages;
        fleet::LayoutPicture frame;
        frame.resize(200, 150);
        frame.showLayout("4X2", f.pictures());
        QVERIFY(frame.hasPicture());
        QVERIFY(frame.text().isEmpty());
        QVERIFY(!frame.pixmap().isNull());

        // The same folders have no RODOTREM picture, so the frame switches from the 4X2 picture to
        // text and drops the old pixmap.
        frame.showLayout("RODOTREM", f.pictures());
        QVERIFY(!frame.hasPicture());
        QVERIFY(frame.pixmap().isNull());
        QCOMPARE(frame.text(), QString("Sem imagem do layout RODOTREM"));
        QCOMPARE(messages.records().size(), 0);
    }
};

QTEST_MAIN(TestAxlePictures)
#include "tst_axlepictures.moc"
