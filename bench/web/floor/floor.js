// The web benchmarks' floor: one canvas in device pixels, one window put
// on it, then the game's signal of its first idle.
(function () {
  var canvas = document.getElementById('desktop');
  var ratio = window.devicePixelRatio || 1;
  var width = Math.round(240 * ratio), height = Math.round(160 * ratio);
  canvas.width = width;
  canvas.height = height;
  canvas.style.width = width / ratio + 'px';
  canvas.style.height = height / ratio + 'px';
  var image = new ImageData(width, height);
  var caption = 20 * ratio;
  for (var y = 0; y < height; ++y) {
    for (var x = 0; x < width; ++x) {
      var at = (y * width + x) * 4;
      var edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      var rgb = edge ? [0, 0, 0] : y < caption ? [0, 0, 128] : [192, 192, 192];
      image.data[at] = rgb[0];
      image.data[at + 1] = rgb[1];
      image.data[at + 2] = rgb[2];
      image.data[at + 3] = 255;
    }
  }
  canvas.getContext('2d', {alpha: false}).putImageData(image, 0, 0);
  window.zandorixIdle = 1;
  window.dispatchEvent(new Event('zandorix-idle'));
})();
