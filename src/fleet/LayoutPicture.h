#pragma once

#include "fleet/AxlePictures.h"

#include <QLabel>

namespace tramonel::fleet {

// The picture of an axle layout, centred and scaled to fit; a layout without a picture
// that can be read leaves the frame empty with a short text.
class LayoutPicture : public QLabel {
    Q_OBJECT
public:
    explicit LayoutPicture(QWidget* parent = nullptr);

    void showLayout(const QString& descricao, const AxlePictures& pictures = AxlePictures());
    bool hasPicture() const { return !image_.isNull(); }
    // The file shown, if any.
    const QString& file() const { return file_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fit();

    QImage image_;
    QString file_;
};

} // namespace tramonel::fleet
