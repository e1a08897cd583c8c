/*
 * Turns a report definition and its data into positioned items on pages. layOut runs the Engine
 * twice, and each run walks sections recursively through groups, detail rows and subreports. For
 * each band, place puts it at the running y and starts a new page when it would cross the body
 * bottom above the page footer. The Engine is also the Context that field, key and expression
 * lookups read: a stack of running sections with their current row indices, and a stack of open
 * groups for aggregates, is the state those lookups share with the walk. Page footers are added
 * only after the walk, once every page exists.
 */
#include "report/Layout.h"

#include "report/Format.h"
#include "report/Text.h"

#include <algorithm>
#include <vector>

namespace tramonel::report {

namespace {

// Tolerance for comparing millimetre positions, so a band ending exactly at the body bottom still
// fits despite floating-point rounding.
constexpr double kEpsilon = 1e-6;

// A band's unstretched height is its declared height, or the bottom of its lowest element if that
// reaches further: height 5 with an element from 3 to 7 gives 7.
double extent(const Band& band)
{
    double h = band.height;
    for (const Element& e : band.elements)
        h = std::max(h, e.rect.bottom());
    return h;
}

class Engine final : public Context {
public:
    // pageCount is the total that page-count texts print: 0 in the counting pass, the real count
    // in the second.
    Engine(const Report& report, const DataSet& data, const QDateTime& printedAt, int pageCount)
        : report_(report)
        , data_(data)
        , printedAt_(printedAt)
        , pageCount_(pageCount)
        , area_(report.page.printable())
    {
    }

    LaidOutReport run()
    {
        // Page footers are not placed during the walk; startPage only reserves their height, so
        // each footer can later be evaluated with its own page number.
        runSection(report_.body);
        placePageFooters();
        return { report_.documentName, report_.page, pages_ };
    }

    QVariant value(const QString& field) const override { return fieldOf(row(), field); }

    // Looks for the innermost running section that reads this source, so a subreport can show its
    // parent's current row; a source not being run answers from its first row.
    QVariant value(const QString& source, const QString& field) const override
    {
        for (auto it = running_.rbegin(); it != running_.rend(); ++it) {
            if (it->section->source == source)
                return fieldOf(it->row(), field);
        }
        return fieldOf(data_.rows(source).value(0), field);
    }

    // Page bands read the outermost section's current row and every other band the innermost; with
    // no section running an empty static row is returned.
    const Row& row() const override
    {
        static const Row none;
        if (running_.empty())
            return none;
        return pageBand_ ? running_.front().row() : running_.back().row();
    }

    int page() const override { return currentPage_; }
    int pageCount() const override { return pageCount_; }
    QDateTime printedAt() const override { return printedAt_; }

private:
    // A section being printed, with the index of its current row; the walk moves the index before
    // each band so lookups see the right row.
    struct Running {
        const Section* section;
        const Rows* rows;
        qsizetype index;
        const Row& row() const
        {
            static const Row none;
            // An index past the end yields an empty row; an empty source leaves index 0 after its
            // rows, which lands here.
            return index < rows->size() ? rows->at(index) : none;
        }
    };
    // Rows [begin, end) of one open group, the range that group aggregates total over.
    struct GroupRun {
        const Group* group;
        const Rows* rows;
        qsizetype begin;
        qsizetype end;
    };
    // Enough state to undo a tentative print: page count, items on the last page, y and that
    // page's flags.
    struct Mark {
        qsizetype pages;
        qsizetype items;
        double y;
        bool bodyStarted;
        double footerHeight;
    };
    struct Evaluated {
        QList<Item> items;
        double height = 0;
    };

    // Sections, groups and rows.

    void runSection(const Section& s)
    {
        // A section without a source runs its bands once over a single empty row.
        static const Rows once { Row() };
        const Rows& rows = s.source.isEmpty() ? once : data_.rows(s.source);
        running_.push_back({ &s, &rows, 0 });
        // A new-page section breaks only when something is already placed on the current page, so
        // it never leaves a blank page behind.
        if (pages_.isEmpty() || (s.newPage && bodyStarted_))
            startPage();
        keepTitleWithFirstRow(s, rows);
        place(s.title, BandKind::Title);
        runRows(s, rows, 0, 0, rows.size());
        // The summary reads the last row; for an empty list the index becomes 0, which row() turns
        // into an empty row.
        running_.back().index = std::max<qsizetype>(0, rows.size() - 1);
        place(s.summary, BandKind::Summary);
        running_.pop_back();
    }

    // A list's title and heads never end a page without a row under them.
    void keepTitleWithFirstRow(const Section& s, const Rows& rows)
    {
        // On a fresh page a break would gain nothing, so the check runs only once body bands are
        // placed; the index goes to 0 so the heights are measured with the first row.
        if (s.title.isEmpty() || rows.isEmpty() || !bodyStarted_)
            return;
        running_.back().index = 0;
        double needed = evaluate(s.title, BandKind::Title, nullptr).height;
        for (const Group& g : s.groups)
            needed += g.header.isEmpty() ? 0.0 : evaluate(g.header, BandKind::GroupHeader, &g).height;
        // Title, every group header and one detail must fit together: title 8, one header 6 and
        // detail 5 need 19 mm below y.
        needed += s.detail.isEmpty() ? 0.0 : evaluate(s.detail, BandKind::Detail, nullptr).height;
        if (y_ + needed > bodyBottom() + kEpsilon)
            startPage();
    }

    // At the innermost level prints each row's detail and then its subreports. Above it splits
    // [begin, end) into runs of adjacent equal keys, so keys A, A, B, A make groups [0,2), [2,3)
    // and [3,4): rows must come sorted by the key for each value to form one group.
    void runRows(const Section& s, const Rows& rows, size_t level, qsizetype begin, qsizetype end)
    {
        if (level == s.groups.size()) {
            for (qsizetype i = begin; i < end; ++i) {
                running_.back().index = i;
                place(s.detail, BandKind::Detail);
                for (const Section& sub : s.subreports)
                    runSection(sub);
            }
            return;
        }
        const Group& g = s.groups[level];
        for (qsizetype i = begin; i < end;) {
            const QVariant key = keyAt(g, i);
            qsizetype j = i + 1;
            while (j < end && keyAt(g, j) == key)
                ++j;
            runGroup(s, rows, level, i, j);
            i = j;
        }
    }

    // Moves the current row to index first, because both the key function and value(field) read
    // the current row.
    QVariant keyAt(const Group& g, qsizetype index)
    {
        running_.back().index = index;
        return g.key ? g.key(*this) : value(g.field);
    }

    void runGroup(const Section& s, const Rows& rows, size_t level, qsizetype begin, qsizetype end)
    {
        // The group is printed tentatively; if it ended on the page it started on it stays.
        // Otherwise its items and pages are dropped and it is printed again from a new page, where
        // it may still break if longer than a page.
        if (s.groups[level].keepTogether && bodyStarted_) {
            const Mark before = mark();
            printGroup(s, rows, level, begin, end);
            if (pages_.size() == before.pages)
                return;
            restore(before);
            startPage();
        }
        printGroup(s, rows, level, begin, end);
    }

    void printGroup(const Section& s, const Rows& rows, size_t level, qsizetype begin, qsizetype end)
    {
        const Group& g = s.groups[level];
        // Pushed before the header so header aggregates already total the whole group.
        groupRuns_.push_back({ &g, &rows, begin, end });
        running_.back().index = begin;
        place(g.header, BandKind::GroupHeader, &g);
        runRows(s, rows, level + 1, begin, end);
        running_.back().index = end - 1; // a footer shows its group's last row
        place(g.footer, BandKind::GroupFooter, &g);
        groupRuns_.pop_back();
    }

    // Pages.

    bool footerOn(qsizetype pageIndex) const
    {
        // pageIndex is zero-based; the first page gets a footer only when the report asks for one.
        return !report_.pageFooter.isEmpty() && (pageIndex > 0 || report_.pageFooterOnFirstPage);
    }

    double bodyBottom() const { return area_.bottom() - footerHeight_; }

    void startPage()
    {
        pages_.append(Page {});
        // currentPage_ is one-based, so after the append it equals the page count.
        currentPage_ = int(pages_.size());
        y_ = area_.top();
        bodyStarted_ = false;
        // A footer whose texts wrap is taller than drawn: the body stops above all of it.
        footerHeight_
            = footerOn(pages_.size() - 1) ? evaluatePageBand(report_.pageFooter, BandKind::PageFooter).height : 0.0;
        // A header's height is not checked against the body: it always goes at the top of the new
        // page.
        if (!report_.pageHeader.isEmpty()) {
            const Evaluated header = evaluatePageBand(report_.pageHeader, BandKind::PageHeader);
            put(header, y_);
            y_ += header.height;
        }
    }

    void placePageFooters()
    {
        for (qsizetype p = 0; p < pages_.size(); ++p) {
            if (!footerOn(p))
                continue;
            // The page number is set before evaluating, so page-number texts in this footer read
            // this page.
            currentPage_ = int(p + 1);
            const Evaluated footer = evaluatePageBand(report_.pageFooter, BandKind::PageFooter);
            // The footer sits flush with the printable bottom, filling the space startPage
            // reserved for it.
            pages_[p].items += translated(footer, area_.bottom() - footer.height);
        }
    }

    Evaluated evaluatePageBand(const Band& band, BandKind kind)
    {
        // While set, row(), section names and aggregate ranges use the outermost section and
        // ignore open groups.
        pageBand_ = true;
        Evaluated e = evaluate(band, kind, nullptr);
        pageBand_ = false;
        return e;
    }

    void place(const Band& band, BandKind kind, const Group* group = nullptr)
    {
        if (band.isEmpty())
            return;
        Evaluated e = evaluate(band, kind, group);
        // On a fresh page bodyStarted_ is false, so a band taller than the whole body is placed
        // anyway rather than breaking forever.
        if (bodyStarted_ && y_ + e.height > bodyBottom() + kEpsilon) {
            startPage();
            e = evaluate(band, kind, group); // page numbers changed
        }
        put(e, y_);
        y_ += e.height;
        bodyStarted_ = true;
    }

    void put(const Evaluated& e, double top) { pages_.last().items += translated(e, top); }

    QList<Item> translated(const Evaluated& e, double top) const
    {
        QList<Item> items = e.items;
        for (Item& item : items)
            item.rect.translate(area_.left(), top);
        return items;
    }

    // Requires a current page: pages_.last() is read.
    Mark mark() const { return { pages_.size(), pages_.last().items.size(), y_, bodyStarted_, footerHeight_ }; }

    void restore(const Mark& m)
    {
        // Pages added after the mark are dropped, then the marked page is cut back to its item
        // count.
        pages_.resize(m.pages);
        pages_.last().items.resize(m.items);
        currentPage_ = int(m.pages);
        y_ = m.y;
        bodyStarted_ = m.bodyStarted;
        footerHeight_ = m.footerHeight;
    }

    // Bands and elements.

    // A growing text pushes down what lies below it in its band; a stretched element
    // reaches as far down as what ended above its own bottom was pushed, so the cells
    // of a row grow together with the tallest of them.
    Evaluated evaluate(const Band& band, BandKind kind, const Group* group)
    {
        Evaluated out;
        const qsizetype n = band.elements.size();
        // Elements are visited top first, and at equal tops shorter first, so an element's shift
        // is known from everything ending above it before it is placed; the output keeps
        // definition order by index.
        std::vector<qsizetype> order(size_t(n), 0);
        for (qsizetype i = 0; i < n; ++i)
            order[size_t(i)] = i;
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const QRectF& ra = band.elements.at(a).rect;
            const QRectF& rb = band.elements.at(b).rect;
            return ra.top() < rb.top() || (ra.top() == rb.top() && ra.height() < rb.height());
        });

        // (original bottom, how far it moved) of every element placed so far.
        std::vector<std::pair<double, double>> moved;
        // The largest move of any placed element whose original bottom is at or above y: a cell
        // ending at 10 that grew by 4 shifts every element starting at 10 or lower by 4.
        const auto shiftAt = [&moved](double y) {
            double shift = 0;
            for (const auto& [bottom, by] : moved) {
                if (bottom <= y + kEpsilon)
                    shift = std::max(shift, by);
            }
            return shift;
        };

        out.items.resize(n);
        for (const qsizetype i : order) {
            const Element& element = band.elements.at(i);
            Item item = itemFor(element, group);
            item.band = kind;
            // Page bands carry no section name.
            item.section = pageBand_ ? QString() : running_.back().section->name;
            item.group = group ? group->name : QString();
            item.rect.translate(0, shiftAt(element.rect.top()));
            if (item.wrap) {
                // Wrapping text is broken to the width inside its padding and the item takes the
                // height neededHeight gives for those lines; other items keep their drawn height.
                item.lines = breakLines(item.text, item.font, item.rect.width() - 2 * kTextPadding);
                item.rect.setHeight(neededHeight(item.lines, item.font, item.rect.size()));
            }
            // Records the growth plus the shift, so what lies below moves with both.
            moved.emplace_back(element.rect.bottom(), item.rect.bottom() - element.rect.bottom());
            out.items[i] = std::move(item);
        }
        // Runs after every element is placed, so a stretched cell also sees growth of cells sorted
        // after it. Example: cells from 0 to 5, one wraps to 9, recording (5, 4); a stretched
        // neighbour gets bottom max(5, 5 + 4) = 9, never less than its own.
        for (qsizetype i = 0; i < n; ++i) {
            const Element& element = band.elements.at(i);
            if (element.stretch) {
                Item& item = out.items[i];
                item.rect.setBottom(
                    std::max(item.rect.bottom(), element.rect.bottom() + shiftAt(element.rect.bottom())));
            }
        }
        // Band height is its plain extent plus the shift there: extent 5 with a cell grown by 4
        // gives 9.
        const double plain = extent(band);
        out.height = plain + shiftAt(plain);
        return out;
    }

    // Field, calculated, system and aggregate texts are the element's fixed text followed by the
    // formatted value; only text kinds may wrap.
    Item itemFor(const Element& e, const Group* group)
    {
        Item item;
        item.rect = e.rect;
        item.font = e.font;
        item.align = e.align;
        item.border = e.border;
        item.penWidth = e.penWidth;
        item.fill = e.fill;
        item.name = e.name;
        item.wrap = e.canGrow;
        switch (e.kind) {
        case Element::Kind::Text:
            item.text = e.text;
            break;
        case Element::Kind::Field:
            item.text = e.text + displayText(fieldValue(e), e.format);
            break;
        case Element::Kind::Calculated:
            item.text = e.text + displayText(e.expression ? e.expression(*this) : QVariant(), e.format);
            break;
        case Element::Kind::System:
            item.text = e.text + systemText(e);
            break;
        case Element::Kind::Aggregate:
            item.text = e.text + displayText(aggregate(e, group), e.format);
            break;
        case Element::Kind::CheckBox:
            item.kind = Item::Kind::CheckBox;
            // An expression decides when present; otherwise the field's printed text, trimmed,
            // must equal checkedValue exactly.
            item.checked
                = e.expression ? e.expression(*this).toBool() : displayText(fieldValue(e)).trimmed() == e.checkedValue;
            item.wrap = false;
            break;
        case Element::Kind::Line:
            item.kind = Item::Kind::Line;
            item.wrap = false;
            break;
        case Element::Kind::Frame:
            item.kind = Item::Kind::Frame;
            item.wrap = false;
            break;
        case Element::Kind::Image:
            item.kind = Item::Kind::Image;
            item.image = e.image;
            item.wrap = false;
            break;
        }
        return item;
    }

    QVariant fieldValue(const Element& e) const
    {
        return e.source.isEmpty() ? value(e.field) : value(e.source, e.field);
    }

    QString systemText(const Element& e) const
    {
        switch (e.system) {
        case SystemValue::PageNumber:
            // In the counting pass pageCount_ is 0, so "%1 de %2" reads "1 de 0" there; only the
            // second pass is kept.
            return QString::number(currentPage_);
        case SystemValue::PageCount:
            return QString::number(pageCount_);
        case SystemValue::PageSet:
            return QStringLiteral("%1 de %2").arg(currentPage_).arg(pageCount_);
        case SystemValue::PrintDateTime:
            return displayDateTime(printedAt_, e.format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : e.format);
        case SystemValue::PrintDate:
            return displayDateTime(printedAt_, e.format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : e.format);
        }
        return {};
    }

    // Empty values are left out: a sum of nothing is 0, an average of nothing is empty,
    // a count with a field counts the rows where it has a value.
    QVariant aggregate(const Element& e, const Group* bandGroup) const
    {
        const auto [rows, begin, end] = aggregateRange(e, bandGroup);
        double sum = 0;
        double divisor = 0;
        qsizetype n = 0;
        for (qsizetype i = begin; i < end; ++i) {
            // The divisor field is summed over every row in range, including rows whose value
            // field is empty.
            if (e.aggregate == Aggregate::Ratio)
                divisor += fieldOf(rows->at(i), e.divisor).toDouble();
            // Without a field every row counts, so Count then gives the number of rows in range.
            if (e.field.isEmpty()) {
                ++n;
                continue;
            }
            const QVariant v = fieldOf(rows->at(i), e.field);
            bool ok = false;
            const double d = v.toDouble(&ok);
            // Null or non-numeric values are skipped, adding neither to the sum nor to the count
            // behind an average.
            if (v.isNull() || !ok)
                continue;
            sum += d;
            ++n;
        }
        switch (e.aggregate) {
        case Aggregate::Sum:
            return sum;
        case Aggregate::Average:
            return n ? QVariant(sum / double(n)) : QVariant();
        case Aggregate::Count:
            return n;
        case Aggregate::Ratio:
            // Ratio is the field's sum over the divisor's sum: 30 over 120 gives 0.25; a zero
            // divisor total gives an empty value.
            return divisor != 0 ? QVariant(sum / divisor) : QVariant();
        }
        return {};
    }

    // An element with a source totals that whole source. Otherwise, outside page bands, the
    // innermost open group with the element's group name gives the range, or with no name the
    // group whose band is being evaluated. Failing that, and always in page bands, the whole
    // current section is used.
    std::tuple<const Rows*, qsizetype, qsizetype> aggregateRange(const Element& e, const Group* bandGroup) const
    {
        if (!e.source.isEmpty()) {
            const Rows& all = data_.rows(e.source);
            return { &all, 0, all.size() };
        }
        const Running& section = pageBand_ ? running_.front() : running_.back();
        for (auto it = groupRuns_.rbegin(); it != groupRuns_.rend() && !pageBand_; ++it) {
            if ((!e.group.isEmpty() && it->group->name == e.group) || (e.group.isEmpty() && it->group == bandGroup))
                return { it->rows, it->begin, it->end };
        }
        return { section.rows, 0, section.rows->size() };
    }

    const Report& report_;
    const DataSet& data_;
    const QDateTime printedAt_;
    const int pageCount_;
    const QRectF area_;

    QList<Page> pages_;
    int currentPage_ = 0;
    double y_ = 0;
    bool bodyStarted_ = false;
    bool pageBand_ = false;
    double footerHeight_ = 0;
    std::vector<Running> running_;
    std::vector<GroupRun> groupRuns_;
};

} // namespace

LaidOutReport layOut(const Report& report, const DataSet& data, const QDateTime& printedAt)
{
    // The second pass reuses the page count of the first, in which page-count texts read 0.
    const int pages = Engine(report, data, printedAt, 0).run().pageCount();
    return Engine(report, data, printedAt, pages).run();
}

} // namespace tramonel::report
