// The reference run under node: listings cut into blocks and read by the
// page's reader, the run's end of input, and both built modules run to
// their end (their asyncified modules, served from the built site).
//   LAYOUTS_SITE=<built site> LAYOUTS_EXPECTED=<print_expected_block>
//   node --test reference-run.test.mjs
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { ReferenceRun, READS_AT_END, endOfInput, listingBlocks } from '../../web/lesson/reference-run.js';
import { expectedBlock } from './expected-listings.mjs';
import { serveSite } from './site-server.mjs';

const siteDir = resolve(process.env.LAYOUTS_SITE ?? 'build/web/site');

// A block as compared here: its array, its lines as printed, and its rule
// or the reader's reason.
const shown = ({ array, lines, layout }) => ({
  array,
  lines: lines.map(({ element, value }) => `${element}: ${value}`),
  read: layout.explained ? layout.rule : layout.reason,
});

describe('the reference run\'s listing, cut into blocks', () => {
  const a1 = ['a1[0]: 0', 'a1[1]: 1', 'a1[2]: 2', 'a1[3]: 3'];
  const a2 = ['a2(0, 0): 0', 'a2(1, 0): 1', 'a2(0, 1): 2', 'a2(1, 1): 3'];
  const cases = [
    {
      name: 'blocks of LF lines, an empty line between them',
      text: [...a1, '', ...a2, ''].join('\n'),
      blocks: [{ array: 'a1', lines: a1, read: 'byte = i' }, { array: 'a2', lines: a2, read: 'byte = i + 2·j' }],
    },
    {
      name: 'CR LF lines, the last without its line end, other lines passed over',
      text: ['a banner', ...a2, 'the end'].join('\r\n').concat('\r\n', a1.join('\r\n')),
      blocks: [{ array: 'a2', lines: a2, read: 'byte = i + 2·j' }, { array: 'a1', lines: a1, read: 'byte = i' }],
    },
    {
      name: 'the next array begins the next block, with no line between',
      text: [...a1, ...a2].join('\n'),
      blocks: [{ array: 'a1', lines: a1, read: 'byte = i' }, { array: 'a2', lines: a2, read: 'byte = i + 2·j' }],
    },
    {
      name: 'a block that no rule explains keeps its lines and the reader\'s reason',
      text: ['a1[0]: 0', 'a1[1]: 1', 'a1[2]: 3'].join('\n'),
      blocks: [{
        array: 'a1',
        lines: ['a1[0]: 0', 'a1[1]: 1', 'a1[2]: 3'],
        read: 'No rule of steps explains this listing: a1[2] holds 3, where the steps of its neighbours would put 2.',
      }],
    },
    { name: 'no listing line at all', text: 'nothing here\n\n', blocks: [] },
  ];
  for (const { name, text, blocks } of cases) {
    it(name, () => assert.deepEqual(listingBlocks(text).map(shown), blocks));
  }
});

describe('the reference run\'s input', () => {
  it(`answers each read with the end of input, and refuses read ${READS_AT_END + 1}`, async () => {
    const { stdio } = endOfInput(new AbortController().signal);
    for (let read = 1; read <= READS_AT_END; read++) assert.equal((await stdio.read(64)).length, 0);
    await assert.rejects(stdio.read(64), new RegExp(`read on after ${READS_AT_END} ends of input`));
  });

  it('keeps what the program writes to its output, not its errors, and stops it once aborted', async () => {
    const controller = new AbortController();
    const streams = endOfInput(controller.signal);
    streams.stdio.write(1, new TextEncoder().encode('a1[0]: 0\n'));
    streams.stdio.write(2, new TextEncoder().encode('a warning\n'));
    assert.equal(streams.text(), 'a1[0]: 0\n');
    controller.abort();
    assert.throws(() => streams.stdio.write(1, new Uint8Array(1)), { name: 'AbortError' });
    await assert.rejects(streams.stdio.read(64), { name: 'AbortError' });
  });
});

describe('both programs run to their end', () => {
  let server;
  const RULES = {
    rowlay: ['byte = i', 'byte = 12·i + j', 'byte = 12·i + 4·j + k'],
    collay: ['byte = i', 'byte = i + 12·j', 'byte = i + 4·j + 12·k'],
  };
  const runOf = () => new ReferenceRun({
    programs: ['rowlay', 'collay'],
    moduleUrl: (name) => `${server.origin}/${name}.async.wasm`,
    suspending: false,
  });

  before(async () => {
    server = await serveSite(siteDir);
  });

  after(() => server?.close());

  it('gives each program\'s three blocks as it prints them, with their rules, once', async () => {
    const reference = runOf();
    const listings = await reference.listings();
    assert.equal(reference.listings(), reference.listings(), 'one run, shared');
    for (const [name, rules] of Object.entries(RULES)) {
      const { blocks, status } = listings.get(name);
      assert.equal(status, 0, `${name}'s exit status`);
      assert.deepEqual(blocks.map(shown), rules.map((rule, index) => ({
        array: `a${index + 1}`,
        lines: expectedBlock(name, index + 1).split('\n').filter(Boolean),
        read: rule,
      })), name);
    }
  });

  it('abandons the runs it started when disposed, and says so', async () => {
    const reference = runOf();
    const listings = reference.listings();
    reference.dispose();
    assert.deepEqual(Object.fromEntries(await listings), {
      rowlay: { reason: 'rowlay\'s run was abandoned.' },
      collay: { reason: 'collay\'s run was abandoned.' },
    });
  });

  it('says why a program whose module does not load gives no listing', async () => {
    const reference = new ReferenceRun({
      programs: ['rowlay'], moduleUrl: () => `${server.origin}/missing.wasm`, suspending: false,
    });
    const { reason } = (await reference.listings()).get('rowlay');
    assert.equal(reason, 'rowlay did not run to its end: 404 Not Found.');
  });
});
