/*
 * Small helpers of the screens: single values read through FConexao's connection, text conversions
 * for amounts, and messages for unique-constraint errors.
 */
#include "data/Funcoes.h"

#include "data/BrLocale.h"
#include "data/QueryModel.h"

namespace tramonel::data::uFuncoes {

QString TFuncoes::retornaCampos(const QString& sql, const Params& params, const QString& field) const
{
    return Rows::fetch(FConexao.GetCon(), sql, params).firstText(field);
}

qint64 TFuncoes::retornaIdCombobox(const QString& sql, const Params& params, const QString& field) const
{
    return Rows::fetch(FConexao.GetCon(), sql, params).firstInteger(field);
}

QString TFuncoes::retornaDataOuNull(const QString& date)
{
    if (date.trimmed().isEmpty())
        return QStringLiteral("null");
    return " to_date('" + date + "','dd/mm/yyyy') ";
}

QString TFuncoes::retornaBrancoSeZero(const QString& text)
{
    // Only exactly "0" or "0,00" become empty; "0.00" or " 0" pass unchanged.
    return text == "0" || text == "0,00" ? QString() : text;
}

QString TFuncoes::retornaZeroSeNullo(const QString& text)
{
    // Only empty text becomes "0"; whitespace is kept as it is.
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString TFuncoes::trocavirgPPto(const QString& text)
{
    // Every comma changes, unlike TFormatacao, which changes only the first.
    return QString(text).replace(',', '.');
}

QString TFuncoes::FormataMoeda(double value)
{
    return formatMoney(value);
}

QString TFuncoes::FormataNumeros(double value)
{
    return formatNumber(value, 2);
}

QString TFuncoes::FormataFieldGrid(QueryModel& model, const QString& field)
{
    model.setNumberFormat(field, 2);
    // Always returns empty text; the work is setting two decimals on the field's column in the
    // model.
    return {};
}

QString TFuncoes::retornaMessagemBanco(const QString& message)
{
    // The driver names a violated constraint as "(OWNER.NAME)": take what lies between
    // the first point and the first closing parenthesis.
    const qsizetype close = message.indexOf(')');
    const qsizetype point = message.indexOf('.');
    const qsizetype from = point + 1; // 0 when there is no point
    // Example: "(TRAMONEL.PK_VEICULOPLACA): …" gives "PK_VEICULOPLACA". When there is no ')',
    // close is -1, which is never past point, so the name stays empty.
    const QString name = close > point ? message.mid(from, close - from).trimmed().toUpper() : QString();

    if (name == "PK_VEICULOPLACA")
        return QStringLiteral("A PLACA INFORMADO JA ESTA CADASTRADA !");
    if (name == "PK_VEICULOCHASSI")
        return QStringLiteral("0 CHASSI INFORMADO JA ESTA CADASTRADA !");
    if (name == "PK_VEICULORENAVAM")
        return QStringLiteral("0 RENAVAM INFORMADO JA ESTA CADASTRADA !");
    // Any other name, or none, returns the message unchanged.
    return message;
}

} // namespace tramonel::data::uFuncoes
