/*
 * Finds and loads the picture file for an axle layout description. candidates lists matching files
 * over the folders given at construction, folder by folder. load tries those files in the same
 * order and returns the first readable image, or a short text saying why there is none.
 */
#include "fleet/AxlePictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

#ifndef TRAMONEL_INSTALLED_DATA_DIR
// Empty unless the build defines it, in which case defaultFolders skips the installed folder.
#define TRAMONEL_INSTALLED_DATA_DIR ""
#endif

namespace tramonel::fleet {

namespace {

const QStringList extensions { "png", "jpg", "jpeg" };
const QString folderName = QStringLiteral("eixos");

} // namespace

AxlePictures::AxlePictures(QStringList folders)
    : folders_(std::move(folders))
{
}

QStringList AxlePictures::defaultFolders()
{
    QStringList folders;
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!user.isEmpty())
        folders << user + "/" + folderName;
    // applicationDirPath needs an application object; without one the folders beside the program
    // are left out.
    if (QCoreApplication::instance()) {
        const QString dir = QCoreApplication::applicationDirPath();
        folders << dir + "/" + folderName << dir + "/../share/tramonel/" + folderName;
    }
    const QString installed = QStringLiteral(TRAMONEL_INSTALLED_DATA_DIR);
    if (!installed.isEmpty())
        folders << installed + "/" + folderName;
    return folders;
}

QStringList AxlePictures::candidates(const QString& descricao) const
{
    QStringList files;
    if (descricao.trimmed().isEmpty())
        return files;
    // The folder is listed rather than a path built from the description, so a
    // description holding "/" or ".." can name no file outside it.
    for (const QString& folder : folders_) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
        // Within a folder .png is tried before .jpg and .jpeg, but an earlier folder always
        // outranks a later one; matching ignores case, so "Layout.PNG" counts.
        for (const QString& ext : extensions) {
            const QString wanted = descricao + "." + ext;
            for (const QFileInfo& f : entries)
                if (f.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
                    files << f.absoluteFilePath();
        }
    }
    return files;
}

AxlePictures::Picture AxlePictures::load(const QString& descricao) const
{
    Picture p;
    const QStringList files = candidates(descricao);
    for (const QString& file : files) {
        QImageReader reader(file);
        // The content, not the extension, decides the format, so a JPEG saved as .png still loads.
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        if (!image.isNull()) {
            p.image = image;
            p.file = file;
            return p;
        }
    }
    // Three texts: no description, no matching file, or files found but none readable.
    if (descricao.trimmed().isEmpty())
        p.problem = QStringLiteral("Sem layout");
    else if (files.isEmpty())
        p.problem = QString("Sem imagem do layout %1").arg(descricao);
    else
        p.problem = QString("Imagem do layout %1 ilegível").arg(descricao);
    return p;
}

} // namespace tramonel::fleet
