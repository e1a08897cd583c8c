#pragma once

#include "report/LaidOut.h"

#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace tramonel::report {

// Print preview: one page at a time, with page navigation, zoom, "Imprimir" (the
// system's print dialog) and "Salvar PDF" (a file dialog offering a PDF file). It opens
// with the whole page in the window, and keeps it so while resized until zoomed.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(LaidOutReport report, QWidget* parent = nullptr);

    const LaidOutReport& report() const { return report_; }
    int currentPage() const { return page_; } // from 0
    void showPage(int index);
    double zoom() const { return zoom_; } // 1 is the sheet's real size on the screen
    void setZoom(double factor);
    bool fitsPage() const { return fit_; }
    void fitPage();
    void zoomIn();
    void zoomOut();
    // What "Salvar PDF" does once a file is chosen; a failure is shown to the user.
    bool savePdf(const QString& path);

    // A button of the report's own ("Exportar..."), placed before "Imprimir".
    QPushButton* addButton(const QString& text, const QString& objectName);

    QPushButton* printButton() const { return print_; }
    QPushButton* savePdfButton() const { return save_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildToolBar(QWidget* bar);
    double fittingZoom() const;
    void showZoom();
    void refresh();
    void printClicked();
    void savePdfClicked();
    QString suggestedPdfPath() const;

    LaidOutReport report_;
    int page_ = 0;
    double zoom_ = 1.0;
    bool fit_ = true;

    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* save_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* sheet_ = nullptr;
};

} // namespace tramonel::report
