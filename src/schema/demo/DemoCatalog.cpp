/*
 * Supplies the fixed word lists the demo generator draws from: cities with state, dialling code,
 * postcode prefix and coordinates, the cities where branches open, and lists for names, addresses,
 * truck models, banks, colours, trip remarks and supplier trade names. Each accessor returns a
 * reference to a function-local static vector, built on the first call and alive for the rest of
 * the program. roadKm estimates a road distance from two cities' coordinates. The generator draws
 * from these lists by position with a seeded generator, so changing the order or length of a list
 * changes what a given seed produces.
 */
#include "schema/demo/DemoCatalog.h"

#include <cmath>
#include <numbers>

namespace tramonel::schema::demo {

// Uses the haversine formula: h is the squared sine of half the central angle, and 2·R·asin(√h) is
// the great-circle length. Example: SAO PAULO to CAMPINAS differs by 0.64° latitude and 0.43°
// longitude, which gives h ≈ 4.31e-5, about 83.6 km straight and lround(104.5) = 105 km by road.
int roadKm(const City& a, const City& b)
{
    constexpr double rad = std::numbers::pi / 180.0;
    const double dLat = (b.lat - a.lat) * rad;
    const double dLon = (b.lon - a.lon) * rad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(a.lat * rad) * std::cos(b.lat * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // 6371 km is the Earth's mean radius.
    const double straight = 2 * 6371.0 * std::asin(std::sqrt(h));
    // Roads wind: about a quarter longer than the straight line.
    return int(std::lround(straight * 1.25));
}

// Each entry holds the name, state, dialling code, first five postcode digits, and latitude and
// longitude in degrees, with south and west negative. branchCities() and the generator's per-city
// supplier lists refer to cities by position, so reordering or removing an entry moves those
// references.
const std::vector<City>& cities()
{
    static const std::vector<City> list {
        { "SAO PAULO", "SP", 11, "01310", -23.55, -46.63 },
        { "CURITIBA", "PR", 41, "80010", -25.43, -49.27 },
        { "UBERLANDIA", "MG", 34, "38400", -18.92, -48.28 },
        { "GOIANIA", "GO", 62, "74003", -16.68, -49.25 },
        { "RONDONOPOLIS", "MT", 66, "78700", -16.47, -54.64 },
        { "PORTO ALEGRE", "RS", 51, "90010", -30.03, -51.23 },
        { "CAMPINAS", "SP", 19, "13010", -22.91, -47.06 },
        { "RIBEIRAO PRETO", "SP", 16, "14010", -21.18, -47.81 },
        { "SANTOS", "SP", 13, "11010", -23.96, -46.33 },
        { "SOROCABA", "SP", 15, "18010", -23.50, -47.46 },
        { "LONDRINA", "PR", 43, "86010", -23.31, -51.16 },
        { "MARINGA", "PR", 44, "87013", -23.42, -51.94 },
        { "CASCAVEL", "PR", 45, "85801", -24.96, -53.46 },
        { "PARANAGUA", "PR", 41, "83203", -25.52, -48.51 },
        { "JOINVILLE", "SC", 47, "89201", -26.30, -48.85 },
        { "ITAJAI", "SC", 47, "88301", -26.91, -48.66 },
        { "CHAPECO", "SC", 49, "89801", -27.10, -52.62 },
        { "CAXIAS DO SUL", "RS", 54, "95020", -29.17, -51.18 },
        { "PASSO FUNDO", "RS", 54, "99010", -28.26, -52.41 },
        { "BELO HORIZONTE", "MG", 31, "30110", -19.92, -43.94 },
        { "CONTAGEM", "MG", 31, "32010", -19.93, -44.05 },
        { "UBERABA", "MG", 34, "38010", -19.75, -47.93 },
        { "RIO DE JANEIRO", "RJ", 21, "20010", -22.91, -43.17 },
        { "VOLTA REDONDA", "RJ", 24, "27213", -22.52, -44.10 },
        { "VITORIA", "ES", 27, "29010", -20.32, -40.34 },
        { "RIO VERDE", "GO", 64, "75901", -17.80, -50.93 },
        { "ANAPOLIS", "GO", 62, "75020", -16.33, -48.95 },
        { "BRASILIA", "DF", 61, "70040", -15.79, -47.88 },
        { "CAMPO GRANDE", "MS", 67, "79002", -20.46, -54.62 },
        { "DOURADOS", "MS", 67, "79800", -22.22, -54.81 },
        { "CUIABA", "MT", 65, "78005", -15.60, -56.10 },
        { "SINOP", "MT", 66, "78550", -11.86, -55.50 },
        { "SORRISO", "MT", 66, "78890", -12.55, -55.71 },
        { "LUIS EDUARDO MAGALHAES", "BA", 77, "47850", -12.09, -45.80 },
        { "SALVADOR", "BA", 71, "40010", -12.97, -38.50 },
        { "PALMAS", "TO", 63, "77001", -10.18, -48.33 },
        { "PRESIDENTE PRUDENTE", "SP", 18, "19010", -22.12, -51.39 },
        { "ARACATUBA", "SP", 18, "16010", -21.21, -50.43 },
    };
    return list;
}

// Positions 0 to 5 of cities(). The generator takes branches from the front of this list, at most
// six of them, and the first one becomes the head office.
const std::vector<int>& branchCities()
{
    static const std::vector<int> list { 0, 1, 2, 3, 4, 5 };
    return list;
}

const std::vector<const char*>& firstNames()
{
    // An employee name is one of these followed by two surnames, and its first word becomes the
    // first part of a staff e-mail address.
    static const std::vector<const char*> list { "JOSE", "JOAO", "ANTONIO", "FRANCISCO", "CARLOS", "PAULO", "PEDRO",
        "LUCAS", "LUIZ", "MARCOS", "LUIS", "GABRIEL", "RAFAEL", "DANIEL", "MARCELO", "BRUNO", "EDUARDO", "FELIPE",
        "RAIMUNDO", "RODRIGO", "MANOEL", "MATEUS", "ANDRE", "FERNANDO", "FABIO", "LEONARDO", "GUSTAVO", "GUILHERME",
        "LEANDRO", "TIAGO", "ANDERSON", "RICARDO", "MARCIO", "JORGE", "SEBASTIAO", "ALEXANDRE", "ROBERTO", "EDSON",
        "DIEGO", "VITOR", "SERGIO", "CLAUDIO", "MARIA", "ANA", "FRANCISCA", "ANTONIA", "ADRIANA", "JULIANA", "MARCIA",
        "FERNANDA", "PATRICIA", "ALINE", "SANDRA", "CAMILA", "AMANDA", "BRUNA", "JESSICA", "LETICIA", "JULIA",
        "LUCIANA", "VANESSA", "MARIANA", "GILBERTO", "VALDIR", "ADEMIR", "OSMAR", "NELSON", "WAGNER", "CLEBER",
        "ROGERIO", "JAIR", "ALTAIR", "EVANDRO", "ODAIR", "SIDNEI", "VALTER", "REINALDO", "GERSON" };
    return list;
}

const std::vector<const char*>& surnames()
{
    // Two of these are drawn for each employee name, and the last one becomes the second part of
    // the e-mail address.
    static const std::vector<const char*> list { "SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA",
        "ALVES", "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO", "ALMEIDA", "LOPES", "SOARES",
        "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA", "DIAS", "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES", "MARQUES",
        "MACHADO", "MENDES", "FREITAS", "CARDOSO", "RAMOS", "GONCALVES", "SANTANA", "TEIXEIRA", "ARAUJO", "PINTO",
        "CORREIA", "MOURA", "CAVALCANTI", "MONTEIRO", "MOREIRA", "BATISTA", "CAMPOS", "PIRES", "DUARTE", "REIS",
        "FONSECA", "BORGES", "XAVIER", "SCHNEIDER", "MULLER", "BECKER", "ZANELLA", "BORTOLOTTO", "RIZZI", "PERIN",
        "TONIN", "DALLAGNOL", "KLEIN", "WEBER", "FAGUNDES", "BRANDAO", "MACEDO", "QUEIROZ", "TAVARES", "AZEVEDO" };
    return list;
}

const std::vector<const char*>& streets()
{
    static const std::vector<const char*> list { "RUA DAS PALMEIRAS", "AV. BRASIL", "RUA SETE DE SETEMBRO",
        "RUA XV DE NOVEMBRO", "AV. DAS INDUSTRIAS", "RUA TIRADENTES", "AV. PRESIDENTE VARGAS", "RUA DOM PEDRO II",
        "RUA SANTOS DUMONT", "AV. JUSCELINO KUBITSCHEK", "RUA DAS ACACIAS", "RUA SAO JOSE", "AV. DOS BANDEIRANTES",
        "RUA MARECHAL DEODORO", "RUA BARAO DO RIO BRANCO", "AV. INDEPENDENCIA", "RUA DOS EXPEDICIONARIOS",
        "RODOVIA BR-116 KM 12", "AV. DOS TRANSPORTADORES", "RUA CASTRO ALVES" };
    return list;
}

const std::vector<const char*>& districts()
{
    static const std::vector<const char*> list { "CENTRO", "DISTRITO INDUSTRIAL", "JARDIM AMERICA", "VILA NOVA",
        "SANTA CRUZ", "SAO CRISTOVAO", "JARDIM EUROPA", "BOA VISTA", "PARQUE INDUSTRIAL", "VILA OPERARIA",
        "JARDIM DAS FLORES", "SANTO ANTONIO", "BELA VISTA", "NOVA ESPERANCA" };
    return list;
}

const std::vector<ModelName>& models()
{
    // When models are made, each code gets a seeded brand name in front of it, and its axle text
    // is looked up among the layout descriptions. The rigid entries take the rigid-truck model
    // type and a single spare wheel.
    static const std::vector<ModelName> list {
        { "RX 450", "6X2", false },
        { "GT 410", "6X4", false },
        { "FX 540", "6X4", false },
        { "XT 460", "6X2", false },
        { "AX 2651", "6X4", false },
        { "AX 2544", "6X2", false },
        { "CT 25.460", "6X2", false },
        { "MT 29.520", "6X4", false },
        { "SW 540", "6X4", false },
        { "XR 530", "6X4", false },
        { "CG 2429", "6X2", true },
        { "AT 2430", "6X2", true },
        { "TK 1719", "4X2", true },
    };
    return list;
}

const std::vector<const char*>& banks()
{
    // Banks are taken from the front of this list, not drawn at random. The generator uses
    // min(size, 2 + branches / 2) of them, so three branches give the first three names.
    static const std::vector<const char*> list { "BANCO DO BRASIL", "CAIXA ECONOMICA FEDERAL", "BRADESCO",
        "ITAU UNIBANCO", "SANTANDER", "SICOOB", "SICREDI", "BANRISUL" };
    return list;
}

const std::vector<const char*>& colours()
{
    // BRANCO fills three of the ten slots, so a uniform draw from this list lands on it three
    // times as often as on any other colour.
    static const std::vector<const char*> list { "BRANCO", "BRANCO", "BRANCO", "PRATA", "VERMELHO", "AZUL", "PRETO",
        "AMARELO", "VERDE", "CINZA" };
    return list;
}

const std::vector<const char*>& tripRemarks()
{
    static const std::vector<const char*> list { "CARGA FRACIONADA", "ENTREGA AGENDADA", "CARGA DE GRAOS",
        "RETORNO COM CARGA", "RETORNO VAZIO", "CARGA REFRIGERADA", "ESCOLTA NECESSARIA", "DESCARGA NO CLIENTE",
        "CARGA PALETIZADA", "AGUARDAR NOTA FISCAL" };
    return list;
}

const std::vector<const char*>& supplierPrefixes(SupplierKind kind)
{
    // A trade name is a prefix from the kind's list, a suffix and the city name, joined as "PREFIX
    // SUFFIX - CITY".
    static const std::vector<const char*> fuel { "POSTO", "AUTO POSTO", "POSTO DE SERVICOS", "REDE DE POSTOS",
        "POSTO RODOVIARIO", "CENTRO AUTOMOTIVO" };
    static const std::vector<const char*> workshop { "OFICINA MECANICA", "DIESEL CENTER", "MECANICA PESADA",
        "AUTO ELETRICA", "RETIFICA DE MOTORES", "CENTRO DE REPAROS" };
    static const std::vector<const char*> tyres { "BORRACHARIA", "PNEUS", "RECAPAGEM", "CENTRO DE PNEUS" };
    static const std::vector<const char*> food { "RESTAURANTE", "CHURRASCARIA", "LANCHONETE", "RESTAURANTE E POUSADA",
        "PARADA" };
    static const std::vector<const char*> hotel { "HOTEL", "POUSADA", "HOTEL ESTRADA", "DORMITORIO" };
    static const std::vector<const char*> toll { "CONCESSIONARIA" };
    switch (kind) {
    case SupplierKind::FuelStation:
        return fuel;
    case SupplierKind::Workshop:
        return workshop;
    case SupplierKind::TyreShop:
        return tyres;
    case SupplierKind::Restaurant:
        return food;
    case SupplierKind::Hotel:
        return hotel;
    // Toll falls here, as does COUNT or any other value. The generator names toll suppliers from
    // tollOperators() and does not call this function for them.
    default:
        return toll;
    }
}

const std::vector<const char*>& supplierSuffixes()
{
    // Shared by every kind except tolls. Because the city name is appended, the same prefix and
    // suffix in two cities still give different names.
    static const std::vector<const char*> list { "BOA VIAGEM", "DO TREVO", "SAO CRISTOVAO", "DA SERRA",
        "DO CAMINHONEIRO", "ESTRELA", "TRES IRMAOS", "PARANA", "BANDEIRANTE", "SANTA RITA", "IPIRANGA", "PIONEIRO",
        "DA BR", "RODOVIA", "NOVA ERA", "GAUCHO", "MINEIRO", "PANTANAL", "CERRADO", "LITORAL", "CENTRAL", "AVENIDA",
        "DO PORTO", "PAINEIRAS", "JATOBA", "IGUACU", "SOL NASCENTE", "BOM JESUS", "SANTA LUZIA", "FRONTEIRA" };
    return list;
}

const std::vector<const char*>& tollOperators()
{
    // One toll supplier is made for each entry, and each one is named PEDAGIO plus a randomly
    // drawn operator. Since there are as many tolls as operators, repeated draws make the
    // unique-name helper try again.
    static const std::vector<const char*> list { "AUTOBAN", "ECOVIAS DOS IMIGRANTES", "ARTERIS FERNAO DIAS",
        "ARTERIS REGIS BITTENCOURT", "CCR RODONORTE", "ECOVIA CAMINHO DO MAR", "VIA BRASIL BR-163", "ECO050",
        "TRIUNFO CONCEBRA", "CCR VIA SUL", "ROTA DO OESTE", "VIAPAULISTA", "TAG DE PEDAGIO ELETRONICO" };
    return list;
}

} // namespace tramonel::schema::demo
