// The page's pieces that the game's program calls, linked into gasgiants.js.
mergeInto(LibraryManager.library, {
  // The canvas's pixels per CSS pixel, which SDL sizes it by: at most two.
  // A phone's third is 2.25 times the pixels to shade for an edge a player
  // holding it at arm's length does not see.
  emscripten_get_device_pixel_ratio: function () {
    return Math.min(2, (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1);
  },

  // The sound output (platform/web_audio/worklet_audio.h): a context at the
  // mixer's rate asking for the shortest latency there is (a quantum, which
  // the browser raises to the least its audio device allows; Chromium's
  // "interactive" may be four times that, with three times the output
  // delay), and a worklet that copies
  // the mixer's ring of interleaved stereo frames out of the program's
  // shared memory, a quantum at a time, then counts the frames taken and
  // wakes the mixer's thread. A quantum the ring is short of plays silent
  // and is counted late. Module.gameSound is the page's handle on it: the
  // context, the late count, and whether a voice waits for its time.
  // Returns the frames the device takes at one call (0: no worklet), which
  // the mixer keeps ahead by.
  gg_worklet_start: function (ring, ringFrames, rate, written, taken, late, awaited) {
    if (typeof AudioWorkletNode !== 'function' || typeof SharedArrayBuffer !== 'function') return 0;
    var context;
    try {
      context = new AudioContext({ sampleRate: rate, latencyHint: 128 / rate });
    } catch (error) {
      return 0;
    }
    if (!context.audioWorklet) return 0;
    var processor = `
      class GameOutput extends AudioWorkletProcessor {
        constructor(options) {
          super();
          const o = options.processorOptions;
          this.samples = new Float32Array(o.memory, o.ring, o.ringFrames * 2);
          this.words = new Int32Array(o.memory);
          this.ringFrames = o.ringFrames;
          this.written = o.written >> 2;
          this.taken = o.taken >> 2;
          this.late = o.late >> 2;
        }
        process(inputs, outputs) {
          const left = outputs[0][0], right = outputs[0][1], frames = left.length;
          const taken = Atomics.load(this.words, this.taken), written = Atomics.load(this.words, this.written);
          if (((written - taken) | 0) < frames) {
            if (written !== 0) Atomics.add(this.words, this.late, 1); // the mixer has fallen behind
            return true;
          }
          for (let i = 0, at = ((taken >>> 0) % this.ringFrames) * 2; i < frames; ++i, at += 2) {
            left[i] = this.samples[at];
            right[i] = this.samples[at + 1];
          }
          Atomics.store(this.words, this.taken, (taken + frames) | 0);
          Atomics.notify(this.words, this.taken);
          return true;
        }
      }
      registerProcessor('game-output', GameOutput);`;
    var source = URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
    Module.gameSound = {
      context: context,
      late: function () { return GROWABLE_HEAP_U32()[late >> 2]; },
      // Whether a voice waits for a frame the mixer has not reached.
      waiting: function () { return ((GROWABLE_HEAP_U32()[awaited >> 2] - GROWABLE_HEAP_U32()[written >> 2]) | 0) > 0; },
    };
    context.audioWorklet.addModule(source).then(function () {
      var node = new AudioWorkletNode(context, 'game-output', {
        numberOfInputs: 0, outputChannelCount: [2],
        processorOptions: { memory: wasmMemory.buffer, ring: ring, ringFrames: ringFrames, written: written, taken: taken, late: late },
      });
      node.connect(context.destination);
      Module.gameSound.node = node;
    }, function (error) { err('the sound output could not start: ' + error.message); });
    // A browser that does not tell is taken to take as much as the slowest.
    return Math.max(1, Math.ceil((context.baseLatency || 1024 / rate) * rate));
  },

  // Calls the game back as soon as the page's event handler running now has
  // returned (platform/sdl/window.h: a press taken between frames).
  gg_after_event: function (call, data) {
    queueMicrotask(function () { {{{ makeDynCall('vi', 'call') }}}(data); });
  },

  gg_worklet_stop: function () {
    if (Module.gameSound) Module.gameSound.context.close();
  },
});
