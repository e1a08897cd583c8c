#pragma once

#include <QIdentityProxyModel>
#include <QList>

namespace tramonel::data {
class QueryModel;
}

namespace tramonel::ui {

// Shows a list read in pages with the totals of chosen columns over every row of its
// statement, summed by the database at each opening and handed to a FooterGridView
// through FooterTotalRole: the footer never fetches the pages to sum them. A sum that
// fails shows nothing and is reported through sumFailed.
class QueryTotals : public QIdentityProxyModel {
    Q_OBJECT

public:
    QueryTotals(data::QueryModel* source, QList<int> columns, QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Titles go to the list itself, which keeps them across openings, rows or not.
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void sumFailed(const QString& text);

private:
    void resum();

    data::QueryModel* source_;
    QList<int> columns_;
    QList<double> sums_; // empty while unknown
};

} // namespace tramonel::ui
