/*
 * Shows an axle layout picture in a label. showLayout loads it through AxlePictures by description
 * and keeps the full image and its file. It then either clears the label and shows the load's
 * problem text, or fits the image. Every resize fits again from the kept full-size image, so
 * repeated shrinking never degrades it.
 */
#include "fleet/LayoutPicture.h"

#include <QPixmap>
#include <QResizeEvent>

namespace tramonel::fleet {

LayoutPicture::LayoutPicture(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(160, 120);
    // The Ignored policy stops the pixmap's size from pushing the label larger; the layout alone
    // sets its size.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void LayoutPicture::showLayout(const QString& descricao, const AxlePictures& pictures)
{
    const AxlePictures::Picture p = pictures.load(descricao);
    image_ = p.image;
    file_ = p.file;
    if (image_.isNull()) {
        clear();
        setText(p.problem);
        return;
    }
    setText({});
    fit();
}

void LayoutPicture::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    if (!image_.isNull())
        fit();
}

void LayoutPicture::fit()
{
    // Keeps an 8-pixel margin. A contents area smaller than that, such as 4 by 100 giving -4 by
    // 92, is invalid, and the image is then shown unscaled.
    const QSize room = contentsRect().size() - QSize(8, 8);
    QImage shown = image_;
    // Only shrunk: a small picture stays sharp at its own size.
    if (room.isValid() && (image_.width() > room.width() || image_.height() > room.height()))
        shown = image_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(shown));
}

} // namespace tramonel::fleet
