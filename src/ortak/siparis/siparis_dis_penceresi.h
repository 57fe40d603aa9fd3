// The register's outside-order dialog: the cart goes to the courier pool
// for delivery or out as a take-away, with the customer asked in the dialog.
#pragma once
#include <qcoro/qcorotask.h>

class QWidget;

namespace siparis_girisi {
namespace detail {
class SiparisGirisiDurumu;
}

// Shows the dialog over `ust` for the cart of `durum` (a form in its
// register layout) and completes when the dialog has closed. A save clears
// the form, plays "siparisEklendi" and hands the order to the form's saved
// callback, also when the dialog was closed while the save ran.
QCoro::Task<> disPenceresi(detail::SiparisGirisiDurumu *durum, QWidget *ust);

}  // namespace siparis_girisi
