"""The page in a real browser: what it shows against the snapshots, and the mouse,
keys, buttons, tabs and endings a user brings to it."""

import glob
import os
import signal
import unittest
import wave

import browser
from browser import close, pixel, pixels, settled, status, title, window
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from webrun import Folder, Run, alive, png_pixels, wait_for

WHITE, BLUE, RED, GREEN = (255, 255, 255), (0, 0, 255), (255, 0, 0), (0, 255, 0)


def web(name, **env):
    return Run(name, env={"QOBDISPLAY": "web", **env})


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser.start()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        # Each test starts from one tab.
        for handle in self.driver.window_handles[1:]:
            self.driver.switch_to.window(handle)
            self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[0])

    def open(self, run, window_title):
        self.driver.get(run.link()[0])
        return window(self.driver, window_title)

    def at(self, canvas, x, y):
        """Actions with the pointer at (x, y) of the canvas: selenium measures from its centre."""
        width, height = canvas.size["width"], canvas.size["height"]
        return ActionChains(self.driver).move_to_element_with_offset(canvas, x - width // 2, y - height // 2)

    def wait_pixel(self, canvas, x, y, colour, what):
        wait_for(lambda: pixel(self.driver, canvas, x, y) == colour, what)

    def test_the_examples_show_their_snapshots_and_close_as_on_a_screen(self):
        for name, window_title in (("shapes-and-colours", "Shapes"), ("arrow-keys", "Arrow keys"),
                                   ("drawing-pad", "Drawing pad")):
            with self.subTest(name), Folder() as folder, web(name, QOBSNAPSHOTS=folder) as run:
                canvas = self.open(run, window_title)
                # A loaded machine can pause a program's first drawing for a moment:
                # the picture is taken once the page has stood still for longer.
                settled(self.driver, quiet=2.0)
                shown = pixels(self.driver, canvas)
                close(self.driver, canvas)
                self.assertEqual(run.exit_status(), 0, run.errors())
                wait_for(lambda: not alive(run.backend()), "the back end to end")
                files = glob.glob(os.path.join(folder, "*.png"))
                self.assertEqual(len(files), 1, files)
                with open(files[0], "rb") as f:
                    snapshot = png_pixels(f.read())
                self.assertEqual(shown[:2], snapshot[:2])
                differing = sum(a != b for a, b in zip(shown[2], snapshot[2]))
                self.assertEqual(differing, 0, "%d rows differ from the snapshot" % differing)

    def test_a_drag_draws_the_stroke_and_the_button_clears_it(self):
        with web("drawing-pad") as run:
            canvas = self.open(run, "Drawing pad")
            drag = self.at(canvas, 100, 200).click_and_hold()
            for _ in range(10):
                drag.move_by_offset(20, 0)
            drag.release().perform()
            self.wait_pixel(canvas, 200, 200, BLUE, "the stroke")
            self.assertEqual(pixel(self.driver, canvas, 200, 210), WHITE)
            # The Clear button, at (10, 10).
            self.at(canvas, 30, 22).click().perform()
            self.wait_pixel(canvas, 200, 200, WHITE, "the stroke to be cleared")

    def test_arrow_keys_move_the_square_and_typed_letters_colour_it(self):
        with web("arrow-keys") as run:
            canvas = self.open(run, "Arrow keys")
            self.assertEqual(pixel(self.driver, canvas, 200, 200), BLUE)
            keys = ActionChains(self.driver)
            for key in (Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_DOWN, Keys.ARROW_DOWN):
                keys.send_keys(key)
            keys.perform()
            # From (175, 175) to (205, 195), 50 square.
            self.wait_pixel(canvas, 252, 242, BLUE, "the square to move")
            self.assertEqual(pixel(self.driver, canvas, 180, 180), WHITE)
            ActionChains(self.driver).send_keys("r").perform()
            self.wait_pixel(canvas, 252, 242, RED, "the square to turn red")

    def test_a_reload_and_a_second_tab_show_the_same_and_both_drive_the_program(self):
        with web("arrow-keys") as run:
            first = self.open(run, "Arrow keys")
            ActionChains(self.driver).send_keys(Keys.ARROW_RIGHT).perform()
            self.wait_pixel(first, 222, 200, BLUE, "the square to move in the first tab")
            url = self.driver.current_url
            tabs = [self.driver.current_window_handle]
            self.driver.switch_to.new_window("tab")
            tabs.append(self.driver.current_window_handle)
            self.driver.get(url)
            second = window(self.driver, "Arrow keys")
            self.assertEqual(pixel(self.driver, second, 222, 200), BLUE)
            ActionChains(self.driver).send_keys(Keys.ARROW_DOWN).perform()
            self.wait_pixel(second, 222, 232, BLUE, "the square to move in the second tab")
            settled(self.driver)
            seen = pixels(self.driver, second)
            self.driver.switch_to.window(tabs[0])
            self.wait_pixel(first, 222, 232, BLUE, "the first tab to follow")
            self.driver.refresh()
            reloaded = window(self.driver, "Arrow keys")
            settled(self.driver)
            self.assertEqual(pixels(self.driver, reloaded), seen)

    def test_the_page_says_when_the_program_ends_and_keeps_the_picture_until_closed(self):
        with web("click-to-end") as run:
            canvas = self.open(run, "Click to end")
            self.at(canvas, 30, 40).click().perform()
            self.assertEqual(run.exit_status(), 0, run.errors())
            self.assertIn("clicked 30 40", run.output())
            wait_for(lambda: title(self.driver, canvas).endswith("(finished)"), "\"(finished)\" in the title")
            self.assertEqual(pixel(self.driver, canvas, 40, 40), GREEN)
            self.assertTrue(alive(run.backend()))
            close(self.driver, canvas)
            wait_for(lambda: not alive(run.backend()), "the back end to end once its window is closed")
            wait_for(lambda: status(self.driver)[0] == "lost", "the page to say the back end has gone")

    def test_a_page_that_loses_the_back_end_says_so(self):
        with web("click-to-end") as run:
            canvas = self.open(run, "Click to end")
            os.kill(run.backend(), signal.SIGKILL)
            wait_for(lambda: status(self.driver)[0] == "lost", "the page to say the back end is lost")
            self.assertIn("lost", status(self.driver)[1])
            self.assertTrue(title(self.driver, canvas).endswith("(lost)"))

    def test_the_console_in_the_page_reads_lines_ends_on_ctrl_d_and_shows_the_error_in_red(self):
        with web("echo-lines", QOBCONSOLE="window") as run:
            self.driver.get(run.link()[0])

            def line():
                found = self.driver.find_elements(By.CSS_SELECTOR, ".console input:not([disabled])")
                return found[0] if found else None
            wait_for(line, "the console to ask for a line").send_keys("hello, page\n")
            text = lambda: self.driver.execute_script("return document.querySelector('.console pre').textContent")
            wait_for(lambda: "got hello, page\n" in text(), "the program's echo")
            ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("d").key_up(Keys.CONTROL).perform()
            self.assertEqual(run.exit_status(), 1)
            wait_for(lambda: "end of input" in text(), "the end of input")
            errors = self.driver.execute_script(
                "return Array.from(document.querySelectorAll('.console pre .err')).map(e => e.textContent)")
            self.assertEqual(errors, ["Error: no more lines\n"])
            # The program's output went to the page, not to its standard output.
            self.assertNotIn("got", run.output())

    def test_the_file_dialog_lists_the_folders_of_the_machine_and_the_choice_reaches_the_program(self):
        with Folder() as folder:
            os.mkdir(os.path.join(folder, "inner"))
            with open(os.path.join(folder, "inner", "note.txt"), "w") as f:
                f.write("hello from a file\n")
            with web("open-a-file", PICK_FROM=folder) as run:
                self.driver.get(run.link()[0])
                # In one step in the page: the list is made anew as the folder changes.
                pick = "for (const li of document.querySelectorAll('#dialog li')) {" \
                       "  if (li.textContent === arguments[0]) { li.click(); return true; }" \
                       "} return false;"
                wait_for(lambda: self.driver.execute_script(pick, "inner/"), "the folder listed")
                wait_for(lambda: self.driver.execute_script(pick, "note.txt"), "the inner folder listed")
                self.driver.find_element(By.CSS_SELECTOR, "#dialog .choose").click()
                self.assertEqual(run.exit_status(), 0, run.errors())
                chosen = os.path.join(folder, "inner", "note.txt")
                self.assertIn('chose "%s": hello from a file' % chosen, run.output())
                wait_for(lambda: not self.driver.find_element(By.ID, "dialog").is_displayed(), "the dialog to close")

    def test_a_sound_the_program_plays_is_played_by_the_page(self):
        with Folder() as folder:
            file = os.path.join(folder, "beep.wav")
            with wave.open(file, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(8000)
                w.writeframes(bytes(1600))
            with web("click-to-play", SOUND_FILE=file) as run:
                canvas = self.open(run, "Click to play")
                self.at(canvas, 50, 50).click().perform()
                wait_for(lambda: "played" in run.output(), "the program to play the sound")
                fetched = "return performance.getEntriesByType('resource').map(e => [new URL(e.name), e.responseStatus])" \
                          ".filter(([u, status]) => u.pathname === '/sound' && status === 200)" \
                          ".map(([u]) => u.searchParams.get('id'))[0]"
                sound_id = wait_for(lambda: self.driver.execute_script(fetched), "the page to fetch the sound")
                # What the page plays is the file as the program read it.
                served = self.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "fetch('/sound' + location.search + '&id=' + encodeURIComponent(arguments[0]))"
                    ".then(r => r.arrayBuffer()).then(b => done(Array.from(new Uint8Array(b))));", sound_id)
                with open(file, "rb") as f:
                    self.assertEqual(bytes(served), f.read())
                self.assertNotIn("blocks", status(self.driver)[1])


if __name__ == "__main__":
    unittest.main(verbosity=2)
