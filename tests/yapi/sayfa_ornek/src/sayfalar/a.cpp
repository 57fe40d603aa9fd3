void a() {
  panel::panelSayfasi().ayarla(Sayfa::ozet);
  // panel::panelSayfasi().ayarla(Sayfa::ozet); only a comment
  panel::sayfaAc(Sayfa::ozet);
  if (panel::panelSayfasi().deger() == Sayfa::ozet) return;
}
