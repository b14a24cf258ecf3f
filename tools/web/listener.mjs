// A listener a page is given before its scripts run (puppeteer's
// evaluateOnNewDocument): every audio node that plays into a context's
// speakers plays into it too, and it notes on the page's clock
// (performance.now()) each time a sound starts after silence, in
// window.soundStarts, each finger going down, in window.fingerDowns, and
// when the page heard it, in window.fingersHeard.
// Used by the browser tests and the benchmark.
export function listen() {
  const source = `registerProcessor('listener', class extends AudioWorkletProcessor {
    constructor() { super(); this.quiet = 0; }
    process(inputs) {
      const channel = inputs[0][0];
      if (!channel) return true;
      for (let i = 0; i < channel.length; ++i) {
        if (Math.abs(channel[i]) > 0.003) {
          if (this.quiet > sampleRate / 20) this.port.postMessage(currentTime + i / sampleRate);
          this.quiet = 0;
        } else ++this.quiet;
      }
      return true;
    }
  });`;
  const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
  const listeners = new Map();
  window.soundStarts = [];
  window.fingerDowns = [];
  window.fingersHeard = [];
  document.addEventListener('touchstart', (event) => {
    window.fingerDowns.push(event.timeStamp);
    window.fingersHeard.push(performance.now());
  }, { capture: true });
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const context = this.context;
      if (!listeners.has(context)) {
        listeners.set(context, context.audioWorklet.addModule(url).then(() => {
          const node = new AudioWorkletNode(context, 'listener', { numberOfOutputs: 0 });
          node.port.onmessage = (message) => {
            const stamp = context.getOutputTimestamp();
            window.soundStarts.push(stamp.performanceTime + (message.data - stamp.contextTime) * 1000);
          };
          return node;
        }));
      }
      listeners.get(context).then((node) => connect.call(this, node));
    }
    return result;
  };
}
