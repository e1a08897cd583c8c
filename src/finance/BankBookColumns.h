#pragma once

namespace tramonel::finance::bankbook {

// Columns of the data module's bank-book statement, in its order: the list on screen
// and the report's rows read the same statement.
enum Column {
    IDTRANSACOES,
    IDTRANSACAO,
    DESCRICAO,
    DATA,
    FILIAL,
    FANTASIA,
    IDBANCO,
    BANCO,
    IDCONTA,
    CONTA,
    IDDESTINATARIO,
    DESTINATARIO,
    TIPOOPERACAO,
    CREDITO,
    DEBITO,
    VALOR,
    ColumnCount
};

} // namespace tramonel::finance::bankbook
