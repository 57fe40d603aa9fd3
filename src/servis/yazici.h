// Receipt printers of this computer through CUPS: listing, the choice of the
// printer a receipt goes to, the receipt-printer guess, raw ESC/POS jobs and
// text printing through the printer's driver.
//
// Listing and printing block the calling thread: call them on a worker
// (QtConcurrent), never on the user-interface thread.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

class QPrinter;

namespace ses_yazici {

struct YaziciGirdisi {
  QString ad;  // the spooler's name; never empty
  bool hazir = false;
  QString port;    // the device address without any user or password; may be empty
  QString surucu;  // make and model of the driver; may be empty
  bool varsayilan = false;
  bool operator==(const YaziciGirdisi &) const = default;
};

// The printers in the spooler's order, without the virtual ones (PDF, fax…);
// empty when there are none or the spooler cannot be reached.
QList<YaziciGirdisi> yazicilariListele();

// The default printer's name; nothing when there is none.
std::optional<QString> varsayilanYazici();

// The saved printer when it is listed, else the default one, else nothing.
std::optional<YaziciGirdisi> seciliYazici(const QList<YaziciGirdisi> &yazicilar,
                                          const std::optional<QString> &kayitli);

// Whether the printer looks like a receipt printer that takes raw ESC/POS.
bool fisYazicisiMi(const YaziciGirdisi &yazici);

// Receipt lines: a list of maps with "m" (text), "o" (centred), "k" (bold),
// "b" (big), the last three only when exactly true.
QString satirMetni(const Json &satir);

// The ESC/POS bytes of a receipt, Turkish code page 857.
QByteArray escpos(const Json &satirlar);

// Sends bytes as one raw job; nothing when written whole, else the error text.
std::optional<QString> hamYazdir(const QString &yazici, const QByteArray &bayt,
                                 const QString &belge = QStringLiteral("Fiş"));

// The column count of a paper width in millimetres: 32 for 58, else 42.
int sutunSayisi(int genislikMm);

// Prints the lines through the printer's driver in a fixed-pitch font that
// fits the column count into the paper's width; nothing when printed, else
// the error text.
std::optional<QString> metinYazdir(const QString &yazici, const Json &satirlar, int genislikMm);
// The same on a printer already set up (a PDF file in the tests).
std::optional<QString> metinYazdir(QPrinter &yazici, const Json &satirlar, int genislikMm);

}  // namespace ses_yazici
