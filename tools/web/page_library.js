// The page's pieces that the game's program calls, linked into gasgiants.js.
mergeInto(LibraryManager.library, {
  // The canvas's pixels per CSS pixel, which SDL sizes it by: at most two.
  // A phone's third is 2.25 times the pixels to shade for an edge a player
  // holding it at arm's length does not see.
  emscripten_get_device_pixel_ratio: function () {
    return Math.min(2, (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1);
  },
});
